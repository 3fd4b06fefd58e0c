#include "gui/frame/CMenuFormPane.h"

#include "core/navigation/Navigation.h"
#include "gui/shell/FormView.h"
#include "gui/shell/FormViewRegistry.h"

#include <QStackedLayout>
#include <algorithm>

using namespace dialmap;

CMenuFormPane::CMenuFormPane(const FormViewRegistry* views, EntrySelector* navigation,
                             QWidget* parent)
    : QWidget(parent), m_registry(views), m_stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("formPane"));
    if (views) {
        const ViewServices& base = views->Services();
        m_services.emplace(ViewServices{base.flags, base.image, base.messages, navigation,
                                        base.files, base.undo,
                                        [this](const QString& text) { emit statusText(text); }});
        for (int index : views->Entries())
            SetView(index, views->Find(index)(*m_services, this));
    }
    for (int index : {entry::kStartPage, entry::kOwnInfo, entry::kLegacySettings,
                      entry::kNetworkFax, entry::kAbbreviated, entry::kDial, entry::kBox})
        if (!View(index))
            SetView(index, new CPlaceholderView(QString(), this));
    SetView(entry::kCover, new CDlgCover(this));
    m_stack->setCurrentWidget(View(entry::kStartPage));
    m_currentIndex = entry::kStartPage;
}

FormView* CMenuFormPane::CurrentView() const {
    return View(ViewOfEntry(m_currentIndex));
}

FormView* CMenuFormPane::View(int entryIndex) const {
    auto it = m_views.find(entryIndex);
    return it == m_views.end() ? nullptr : it->second;
}

void CMenuFormPane::SetView(int entryIndex, FormView* view) {
    FormView* old = View(entryIndex);
    // Has to be read before the map and the stack change; it lets a replacement take over the
    // screen from the view it replaces.
    const bool wasCurrent = old && m_stack->currentWidget() == old;
    m_views[entryIndex] = view;
    if (view) {
        view->setParent(this);
        m_stack->addWidget(view);
        if (wasCurrent)
            m_stack->setCurrentWidget(view);
    }
    if (old) {
        m_stack->removeWidget(old);
        // Deletion waits for the event loop, so a view can be replaced while its own code is still
        // running.
        old->deleteLater();
    }
}

void CMenuFormPane::SwitchView(int index) {
    const int viewIndex = ViewOfEntry(index);
    FormView* target = View(viewIndex);
    if (!target) {
        // Nothing switches: the view on screen stays with its working copies.
        if (const auto action = m_registry ? m_registry->FindAction(index) : nullptr)
            action(*m_services, this);
        return;
    }
    // The target is released along with the others, so Fill has to come after this loop, or what
    // it prepares would be released again.
    for (auto& [entryIndex, view] : m_views)
        if (view)
            view->ReleaseEditArrays();
    target->Fill();
    if (target == m_stack->currentWidget()) {
        // The same view stands for another folder entry; only the entry changes.
        m_currentIndex = index;
        emit viewSwitched(index);
        return;
    }
    m_stack->setCurrentWidget(target);
    // Set before the signal, so that a slot reading currentIndex() already gets the new entry.
    m_currentIndex = index;
    emit viewSwitched(index);
}

int CMenuFormPane::WidthForContent() const {
    int widest = 0;
    for (const auto& [entryIndex, view] : m_views)
        if (view)
            widest = std::max(widest, view->WidthForContent());
    const QMargins margins = m_stack->contentsMargins();
    return widest > 0 ? widest + margins.left() + margins.right() : 0;
}

void CMenuFormPane::SetPlaceholderTitle(int entryIndex, const QString& title) {
    if (auto* placeholder = qobject_cast<CPlaceholderView*>(View(entryIndex)))
        placeholder->SetTitle(title);
}
