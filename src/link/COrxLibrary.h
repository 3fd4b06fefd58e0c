#pragma once

#include "link/ComLibrary.h"

class QWidget;

// The communication library itself, called with the main window as owner.
class COrxLibrary : public dialmap::ComLibrary {
public:
    int Search(int language, const QString& resultFile) override;
    bool CreateStateDlg(int language) override;
    int GetVersion(dialmap::ConnectionRequest& block) override;
    void SetWorkFileName(const QString& path) override;
    int Get(const dialmap::ItemRequest& request) override;
    int Regist(const dialmap::ItemRequest& request) override;
    int CloseStateDlg() override;

private:
    static void* Owner();
};
