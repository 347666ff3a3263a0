#pragma once
// A panel whose children keep their distance to its right edge when it is resized, the way the
// main window's buttons and source-directory edit follow the window's width.
#include <QFrame>

#include <vector>

namespace orbelin::forms {

class AnchoredPanel : public QFrame {
public:
    enum class Anchor { LeftTop, TopRight, LeftTopRight };

    AnchoredPanel(int designWidth, QWidget* parent);
    // Places a child at its design position and keeps it anchored from now on.
    void Place(QWidget* child, int left, int top, int width, int height, Anchor anchor);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placement {
        QWidget* child;
        int left, top, width, height;
        Anchor anchor;
    };
    void Apply(const Placement& placement);

    int designWidth_;
    std::vector<Placement> placements_;
};

}  // namespace orbelin::forms
