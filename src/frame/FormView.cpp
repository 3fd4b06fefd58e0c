/*
 * Provides what the form views share, two simple views, and the table of factories by entry index.
 * Edits reach the document through the main frame's hooks, and a hook that isn't set is skipped,
 * so views also work without a document attached.
 */
#include "frame/FormView.h"

#include "data/DeviceImage.h"
#include "frame/FrameHooks.h"
#include "frame/Navigation.h"

#include <QLabel>
#include <QVBoxLayout>
#include <map>

FormView::FormView(int entryIndex, QWidget* parent) : QWidget(parent), m_entryIndex(entryIndex) {
    setObjectName(QStringLiteral("formView%1").arg(entryIndex));
}

const dialmap::DeviceLimits& FormView::ViewLimits() {
    return dialmap::Image().hasItems() ? dialmap::Image().layout() : dialmap::Limits();
}

void FormView::MarkEdited() {
    const FrameHooks& hooks = MainFrameHooks();
    if (hooks.setDocumentModified)
        hooks.setDocumentModified();
    if (hooks.setViewEdited)
        hooks.setViewEdited(1);
}

void FormView::ClearViewEdited() {
    if (MainFrameHooks().setViewEdited)
        MainFrameHooks().setViewEdited(0);
}

CPlaceholderView::CPlaceholderView(int entryIndex, const QString& title, QWidget* parent)
    : FormView(entryIndex, parent), m_title(new QLabel(title, this)) {
    QFont font = m_title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    m_title->setFont(font);
    m_title->setObjectName(QStringLiteral("title"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addStretch(1);
}

void CPlaceholderView::SetTitle(const QString& title) {
    m_title->setText(title);
}

CDlgCover::CDlgCover(QWidget* parent) : FormView(dialmap::entry::kCover, parent) {
    // Replaces the numbered object name that the base constructor has just set.
    setObjectName(QStringLiteral("coverView"));
}

namespace {

// Created on first use, so a registration made during static initialisation still finds a
// constructed map.
std::map<int, FormViewFactory>& Registry() {
    static std::map<int, FormViewFactory> registry;
    return registry;
}

} // namespace

void RegisterFormView(int entryIndex, FormViewFactory factory) {
    // Registering an index again replaces its earlier factory.
    Registry()[entryIndex] = std::move(factory);
}

// An unregistered index gives an empty function, which the caller must test before calling. Using
// find keeps the lookup from adding an entry.
FormViewFactory RegisteredFormView(int entryIndex) {
    auto it = Registry().find(entryIndex);
    return it == Registry().end() ? FormViewFactory() : it->second;
}
