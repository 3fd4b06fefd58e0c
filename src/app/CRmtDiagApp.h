#pragma once

#include <QApplication>

// The application object: single instance, settings, language, shared fonts and icons,
// the one device image, and the main window.
class CRmtDiagApp : public QApplication {
    Q_OBJECT
public:
    CRmtDiagApp(int& argc, char** argv);
    ~CRmtDiagApp() override;

    // Runs the start-up steps; false ends the process at once.
    bool Start();
};
