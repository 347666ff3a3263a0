#pragma once
// The copies dialog: asks for a whole number of copies from 0 to 9999.
#include <QDialog>

#include <cstdint>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orbelin::ui {
class UiServices;
}

namespace orbelin::forms {

class TfrmInputAFloat : public QDialog {
public:
    explicit TfrmInputAFloat(ui::UiServices& ui);

    QLabel* Label1;
    QLineEdit* EditFloat;
    QFrame* Panel2;
    QPushButton* cmdEnsure;
    QPushButton* cmdCancel;

    bool iscancel = true;

    void FormCreate();
    // Lets a typed character through only when it is a backspace or a digit.
    static bool EditFloatKeyPress(QChar key);
    void cmdEnsureClick();
    void cmdCancelClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::UiServices& ui_;
};

// Runs the dialog modally; on confirmation stores the number in value and returns true.
bool InputAFloat(ui::UiServices& ui, const QString& prompt, const QString& mask, int32_t& value);

inline constexpr int32_t kMaxCopies = 9999;

}  // namespace orbelin::forms
