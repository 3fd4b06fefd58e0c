#pragma once

#include "core/exchange/ComLibrary.h"

#include <QPointer>
#include <QWidget>

// The communication library itself, called with the main window as owner.
class COrxLibrary : public dialmap::ComLibrary {
public:
    // The window that owns the library's windows; without one, the active window.
    void SetOwner(QWidget* owner) { m_owner = owner; }

    int Search(int language, const QString& resultFile) override;
    int SearchAsAnswered(int language, const QString& resultFile,
                         const std::function<bool(const QByteArray& line)>& onAnswer) override;
    void StopSearch() override;
    bool CreateStateDlg(int language) override;
    int GetVersion(dialmap::ConnectionRequest& block) override;
    void SetWorkFileName(const QString& path) override;
    int Get(const dialmap::ItemRequest& request) override;
    int Regist(const dialmap::ItemRequest& request) override;
    int CloseStateDlg() override;

private:
    void* Owner() const;

    QPointer<QWidget> m_owner;
};
