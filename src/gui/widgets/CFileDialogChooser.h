#pragma once

#include "core/document/FileChooser.h"

#include <QStringList>

class QWidget;

// The platform's file dialogs for data files.
class CFileDialogChooser : public dialmap::FileChooser {
public:
    // The window the dialogs belong to.
    void SetOwner(QWidget* owner) { m_owner = owner; }

    std::optional<QString> ChooseOpenFile(const Request& request) override;
    std::optional<QString> ChooseSaveFile(const Request& request) override;

    // "description|pattern|..." as the string library gives it, as Qt name filters.
    static QStringList NameFilters(const QString& filter);

private:
    QWidget* m_owner = nullptr;
};
