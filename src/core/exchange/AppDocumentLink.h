/*
 * Adapts a Document to the LinkDocument interface, so exchange code can work on the program's
 * document without depending on its class. Simple calls forward directly, while those that must
 * keep or repeat the modified flag have longer bodies. It holds only a reference, so the document
 * must outlive it.
 */
#pragma once

#include "core/document/Document.h"
#include "core/exchange/LinkDocument.h"

namespace dialmap {

// The link's view of the program's document.
class AppDocumentLink : public LinkDocument {
public:
    explicit AppDocumentLink(Document& document) : document_(document) {}

    bool IsModified() const override { return document_.IsModified(); }
    void SetModified() override { document_.SetModified(true); }
    int ViewEdited() const override { return document_.viewEdited; }
    void ClearViewEdited() override { document_.viewEdited = 0; }
    void SetUntitled() override;
    void SetDataLoaded() override;
    void ClearPaths() override;
    Outcome Save() override { return document_.Save(); }
    void ResetData() override { document_.ResetData(); }
    bool CreateNewData(int profile) override;
    void DataReplaced() override { document_.ReportDataReplaced(); }

private:
    Document& document_;
};

} // namespace dialmap
