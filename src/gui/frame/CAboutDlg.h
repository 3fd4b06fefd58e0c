#pragma once

#include <QDialog>

// "About Dialmap": the program icon, its name and version.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 100;
    explicit CAboutDlg(QWidget* parent = nullptr);
};
