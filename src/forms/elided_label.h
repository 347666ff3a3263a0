#pragma once
// A one-line label that fits any width: a text too long for it ends in an ellipsis, and its
// tooltip holds the whole text. text() stays the whole text.
#include <QLabel>

namespace orbelin::forms {

class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent);

    void SetFullText(const QString& text);
    // The text as painted at the label's present width.
    QString ShownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace orbelin::forms
