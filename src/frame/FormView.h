#pragma once

#include "data/DeviceLimits.h"

#include <QWidget>
#include <functional>

class QLabel;

// A form view of the right pane: one instance per entry index, shown one at a time. When the
// navigation chooses its entry the pane calls Fill (the view takes working copies from the
// image); when another entry is chosen, before saving and before sending, Apply writes the
// copies back (0) or refuses (-1, after telling the user and focusing the field). A view keeps
// its working copies only while shown: ReleaseEditArrays drops them.
class FormView : public QWidget {
    Q_OBJECT
public:
    explicit FormView(int entryIndex, QWidget* parent = nullptr);

    int EntryIndex() const { return m_entryIndex; }

    virtual void Fill() {}
    virtual int Apply() { return 0; }
    virtual void ReleaseEditArrays() {}

protected:
    // The limits of the loaded storage; before any data, the process-wide table.
    static const dialmap::DeviceLimits& ViewLimits();
    // An edit of the working copies: the document is modified and the view has pending edits.
    static void MarkEdited();
    // The working copies match the image again (after a fill or an apply).
    static void ClearViewEdited();

private:
    int m_entryIndex;
};

// Stand-in for a view that is not built yet: shows its title and takes no data.
class CPlaceholderView : public FormView {
    Q_OBJECT
public:
    CPlaceholderView(int entryIndex, const QString& title, QWidget* parent = nullptr);
    void SetTitle(const QString& title);

private:
    QLabel* m_title;
};

// The blank view of the folder entries.
class CDlgCover : public FormView {
    Q_OBJECT
public:
    explicit CDlgCover(QWidget* parent = nullptr);
};

// Makes the view of an entry (1, 4, 6, 10, 12, 13 or 14). Register before the main window is
// created; the form pane creates one instance of each registered view and a placeholder for
// the others.
using FormViewFactory = std::function<FormView*(QWidget* parent)>;
void RegisterFormView(int entryIndex, FormViewFactory factory);
FormViewFactory RegisteredFormView(int entryIndex);
