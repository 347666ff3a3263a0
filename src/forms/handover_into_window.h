#pragma once
// The hand-over load sets the main window through this, in the order the load goes: the source
// directory, the geometry, the picture page size and the job lines. Whatever it set of the
// geometry, also when the load stopped half-way, ends on the screen when it goes.
#include "model/handover.h"

#include <QSize>

#include <string>
#include <vector>

namespace orbelin::forms {

class TfrmMain;

class HandoverIntoWindow : public model::HandoverTarget {
public:
    explicit HandoverIntoWindow(TfrmMain& window) : window_(window) {}
    ~HandoverIntoWindow() override;

    void SetDocPath(const std::u16string& path) override;
    void SetLeft(int32_t left) override;
    void SetTop(int32_t top) override;
    void SetWidth(int32_t width) override;
    void SetHeight(int32_t height) override;
    void SetPageWidth(int32_t width) override;
    void SetPageHeight(int32_t height) override;
    // Lines reach the list in one piece once the load has got past every line it can fail on.
    void AppendJob(std::u16string line) override { lines_.push_back(std::move(line)); }

    std::vector<std::u16string> TakeLines() { return std::move(lines_); }

private:
    // What the frame adds to the client area: the hand-over gives outer sizes.
    QSize FrameExtra() const;

    TfrmMain& window_;
    std::vector<std::u16string> lines_;
};

}  // namespace orbelin::forms
