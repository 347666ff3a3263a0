/*
 * Keeps children laid out for a design width fitted to the panel's actual width. Place records a
 * rectangle and applies it at once; each resize applies all of them again.
 */
#include "forms/anchored_panel.h"

namespace orbelin::forms {

AnchoredPanel::AnchoredPanel(int designWidth, QWidget* parent) : QFrame(parent), designWidth_(designWidth) {}

void AnchoredPanel::Place(QWidget* child, int left, int top, int width, int height, Anchor anchor)
{
    placements_.push_back({child, left, top, width, height, anchor});
    Apply(placements_.back());
}

void AnchoredPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    for (const auto& placement : placements_)
        Apply(placement);
}

void AnchoredPanel::Apply(const Placement& p)
{
    // Measured from the design width, not the previous width, so repeated resizes do not add up:
    // 450 against a design of 400 moves or widens a child by 50.
    const int growth = width() - designWidth_;
    switch (p.anchor) {
    case Anchor::LeftTop:
        p.child->setGeometry(p.left, p.top, p.width, p.height);
        break;
    case Anchor::TopRight:
        p.child->setGeometry(p.left + growth, p.top, p.width, p.height);
        break;
    case Anchor::LeftTopRight:
        p.child->setGeometry(p.left, p.top, std::max(0, p.width + growth), p.height);
        break;
    }
}

}  // namespace orbelin::forms
