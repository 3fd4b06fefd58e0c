#pragma once

#include "core/rules/InputRules.h"

#include <QValidator>
#include <optional>
#include <string>

class QLineEdit;

// Length limit of a filtered field: in code-page bytes (a double-byte character is never cut in
// half) or in characters. Zero means no limit.
struct FieldLength {
    enum class Unit { Bytes, Characters };
    Unit unit = Unit::Bytes;
    int max = 0;
    static FieldLength Bytes(int n) { return {Unit::Bytes, n}; }
    static FieldLength Characters(int n) { return {Unit::Characters, n}; }
};

// The typing filter of a line edit: every change of the text (keystroke, paste, setText) loses
// the characters its input kind does not allow, and characters the interface code page cannot
// represent; then the byte limit applies. After a removal the caret goes to the end.
// A stored value shown in the field (form::SetText) is the exception: it stays as the device
// stored it, characters the user could not type included, until the user edits the field.
class CLineEditFilter : public QValidator {
    Q_OBJECT
public:
    // NAMERULE is the device's rule for the name kinds (dialmap::DependsOnDevice); the other
    // kinds have none.
    CLineEditFilter(dialmap::InputKind kind, FieldLength length, dialmap::NameRule nameRule,
                    QObject* parent = nullptr);
    CLineEditFilter(dialmap::InputKind kind, FieldLength length, QObject* parent = nullptr);

    dialmap::InputKind kind() const { return kind_; }
    // Fixes the rule switches; by default the interface language and the name rule given.
    void setContext(std::optional<dialmap::InputRuleContext> context) { context_ = context; }

    State validate(QString& input, int& pos) const override;
    // TEXT passes unchanged while the field holds exactly it.
    void keepStored(const QString& text) { stored_ = text; }
    bool keeps(const QString& text) const { return stored_ && *stored_ == text; }
    // The filtered form of TEXT; REMOVED answers whether characters were taken out (not counting
    // the cut to the length limit).
    QString filtered(const QString& text, bool* removed = nullptr) const;

private:
    dialmap::InputKind kind_;
    FieldLength length_;
    dialmap::NameRule nameRule_;
    std::optional<dialmap::InputRuleContext> context_;
    std::optional<QString> stored_;
};

// Attaches a filter of KIND to EDIT (replacing any validator it had) and sets its length limit,
// then filters the text it already holds (a stored value the previous filter kept stays). The
// filter belongs to the edit. A name kind (dialmap::DependsOnDevice) takes the device's NAMERULE;
// the other kinds have no such rule.
CLineEditFilter* AttachInputFilter(QLineEdit* edit, dialmap::InputKind kind,
                                   FieldLength length = {});
CLineEditFilter* AttachInputFilter(QLineEdit* edit, dialmap::InputKind kind, FieldLength length,
                                   dialmap::NameRule nameRule);

// Filters the edit's text once with the rule switches CONTEXT: FILTERED receives the text as
// code-page bytes after the bad characters are removed; when something was removed the text is
// written back with the caret at the end.
void FilterEditText(QLineEdit* edit, std::string& filtered, dialmap::InputKind kind,
                    const dialmap::InputRuleContext& context);
