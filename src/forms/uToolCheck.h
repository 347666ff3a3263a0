#pragma once
// The detection dialog: finds out which office suite is installed and stores the choice.
#include "platform/automation/variant.h"

#include <QDialog>

class QFrame;
class QGroupBox;
class QKeyEvent;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace orbelin::forms {

struct FormServices;

class TfrmToolCheck : public QDialog {
public:
    explicit TfrmToolCheck(FormServices& services);

    QGroupBox* GroupBox1 = nullptr;
    QPlainTextEdit* MemoHint = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton* cmdSH = nullptr;
    QRadioButton* rbWPSOffice = nullptr;
    QRadioButton* rbMSOffice = nullptr;
    QTimer* Timer1 = nullptr;

    void FormCreate();
    void Timer1Timer();
    void cmdSHClick();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the memo tall enough for every line of a detection in the font it draws with.
    void FitMemoToLines();
    void AppendHint(const QString& line);
    // Creates the suite's application object and quits it; false when any step failed.
    bool Probe(const char16_t* progId);

    FormServices& services_;
    automation::Variant WordApplication;
};

// Shows the detection dialog modally and destroys it when it closes.
void ShowToolCheck(FormServices& services);

}  // namespace orbelin::forms
