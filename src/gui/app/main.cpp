/*
 * Exits with 0 when the running copy took the file.
 */
#include "gui/app/CRmtDiagApp.h"

int main(int argc, char** argv) {
    CRmtDiagApp app(argc, argv);
    if (!app.Start())
        return app.HandedOver() ? 0 : 1;
    return app.exec();
}
