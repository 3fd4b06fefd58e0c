#include "app/CRmtDiagApp.h"

#include <QMainWindow>

CRmtDiagApp::CRmtDiagApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Dialmap");
}

CRmtDiagApp::~CRmtDiagApp() = default;

bool CRmtDiagApp::Start() {
    auto* window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle("Dialmap");
    window->resize(785, 630);
    window->show();
    return true;
}
