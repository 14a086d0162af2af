// One filter field's sheet: its check list drawn from a draft of the field, the draft's edits,
// the search of long lists, and Apply, which alone writes the page's filter. A fresh sheet
// starts from the applied filter; closing without Apply drops the draft.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <optional>
#include <string>
#include <vector>

#include "app/orbit/orbit_page_model.h"

namespace plimsy {

class FilterSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(plimsy::MacOrbitModel* page READ page WRITE setPage NOTIFY changed)
    // The field by raw value: type, ring, company, city, quiet, tag, added, linkedIn.
    Q_PROPERTY(QString field READ field WRITE setField NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString allTitle READ allTitle NOTIFY changed)
    Q_PROPERTY(bool allTicked READ allTicked NOTIFY changed)
    Q_PROPERTY(bool searches READ searches NOTIFY changed)
    // {id, label, ticked} per row, in order.
    Q_PROPERTY(QVariantList choices READ choices NOTIFY changed)
    Q_PROPERTY(bool moreInSearch READ moreInSearch NOTIFY changed)
    Q_PROPERTY(QString footnote READ footnote NOTIFY changed)

public:
    struct Choice {
        std::string id;
        std::string label;
        bool operator==(const Choice&) const = default;
    };

    explicit FilterSheetModel(QObject* parent = nullptr);

    MacOrbitModel* page() const { return page_; }
    void setPage(MacOrbitModel* page);
    QString field() const;
    void setField(const QString& field);
    QString query() const { return query_; }
    void setQuery(const QString& query);

    // The draft being edited: the stored one, else the applied filter's values.
    MacFilterDraft workingDraft() const;
    // The rows before the search.
    std::vector<Choice> allChoices() const;
    // A list field's rows: values of the applied set no option covers (sorted), then the options.
    static std::vector<Choice> listChoices(MacFilterField field,
                                           const std::vector<MacGridOptions::Value>& options,
                                           const std::set<std::string>& ticked);

    QString title() const;
    QString allTitle() const;
    bool allTicked() const { return workingDraft().isAll(); }
    bool searches() const;
    QVariantList choices() const;
    bool moreInSearch() const;
    QString footnote() const;

    Q_INVOKABLE void toggle(const QString& id);
    Q_INVOKABLE void tickAll();
    // Writes the draft into the page's filter.
    Q_INVOKABLE void apply();
    // Forgets the draft and the search: the next opening starts from the applied filter.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void changed();

private:
    QPointer<MacOrbitModel> page_;
    MacFilterField field_ = MacFilterField::type;
    std::optional<MacFilterDraft> draft_;
    QString query_;
};

}  // namespace plimsy
