// The label editors of the People and Orbit pages: which one is open (a grid cell's or the person
// card's, for tags, city or crews), what each offers and says, and the label acts they make. It
// reads the placing state, hands every act to the page's act door, and keeps no rows of its own.
// A piece of the page's model (its `labels`), on the window's thread.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/act_door.h"
#include "people/sync/records/sync_mac_changes.h"
#include "signals/grid/mac_grid_options.h"

namespace plimsy {

class MacPlacing;

// The label editor that is open, in a grid cell or in the person card.
struct MacOpenEditor {
    std::string row;
    SyncLabelEdit::Field field = SyncLabelEdit::Field::tags;
    bool inCard = false;
    bool operator==(const MacOpenEditor&) const = default;
};

class OrbitLabelEditor : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString editorRow READ editorRow NOTIFY editorChanged)
    Q_PROPERTY(QString editorField READ editorField NOTIFY editorChanged)
    // Whether the open label editor belongs to the person card's cell.
    Q_PROPERTY(bool editorInCard READ editorInCard NOTIFY editorChanged)

public:
    using Edit = std::function<void(MacPlacing&)>;
    struct Needs {
        // The page's placing state; outlives the editor.
        const MacPlacing* placing = nullptr;
        // Enters the act door with the key and applies the edit; false when the same act is
        // still outstanding.
        std::function<bool(const ActDoor::Key&, const Edit&)> act;
        // The page's tags, cities and companies with their people.
        std::function<const MacGridOptions&()> options;
    };

    explicit OrbitLabelEditor(Needs needs, QObject* parent = nullptr);

    const std::optional<MacOpenEditor>& editor() const { return editor_; }
    void setEditor(const std::optional<MacOpenEditor>& editor);
    QString editorRow() const;
    QString editorField() const;
    bool editorInCard() const { return editor_ && editor_->inCard; }

    // Opens one (a field of "tags", "city", "crews"); closes it.
    Q_INVOKABLE void openEditor(const QString& id, const QString& field, bool inCard);
    Q_INVOKABLE void closeEditor();

    // The row's own tags, then every known tag that is not one of them once folded.
    std::vector<std::string> tagChoices(const std::string& id) const;
    // The tags offered: {tag, title} per tag, the title drawn in one line and isolated.
    Q_INVOKABLE QVariantList tagChoicesFor(const QString& id) const;
    Q_INVOKABLE bool hasTag(const QString& id, const QString& tag) const;
    Q_INVOKABLE void toggleTag(const QString& id, const QString& tag);
    Q_INVOKABLE void addTag(const QString& id, const QString& text);
    // An empty text clears the city.
    Q_INVOKABLE void setCity(const QString& id, const QString& text);
    Q_INVOKABLE void toggleCrew(const QString& id, const QString& crewID);
    Q_INVOKABLE void newCrew(const QString& id, const QString& name);
    // Whether the person's labels can be edited, and the reason when not.
    Q_INVOKABLE bool canEditLabels(const QString& id) const;
    Q_INVOKABLE QString labelsWhy(const QString& id) const;
    // The crews offered: {id, name (drawn), member, smart} per crew, smart crews included (they
    // cannot be changed here).
    Q_INVOKABLE QVariantList crewChoicesFor(const QString& id) const;
    // The editors' head: the note while label editing from this Mac is not live, else empty; and
    // the editor's title for a person ("Tags · Ann", "City · Ann", "Crews · Ann").
    Q_INVOKABLE QString editorNote() const;
    // A fixed word of the editors by its name ("other", "cityPrompt", "newCrew", ...); empty for
    // an unknown name.
    Q_INVOKABLE QString editWord(const QString& key) const;
    Q_INVOKABLE QString editorTitle(const QString& id, const QString& field) const;
    // The city editor's rail for what is typed: {name, people, label} per matching city option.
    Q_INVOKABLE QVariantList cityRail(const QString& query) const;
    // Stores a city in the page's spelling of it (an empty text clears the phone city), then
    // closes the editor.
    Q_INVOKABLE void pickCity(const QString& id, const QString& city);
    // Enter in the city field: the rail's first city, else the text as typed.
    Q_INVOKABLE void enterCity(const QString& id, const QString& query);
    Q_INVOKABLE bool hasPhoneCity(const QString& id) const;
    // The city options that fit a query: all of them for a query of nothing but spaces and tabs,
    // else those whose folded name holds the folded, trimmed query; in the options' order.
    static std::vector<MacGridOptions::Value> cityMatches(const std::vector<MacGridOptions::Value>& options,
                                                          std::string_view query);

Q_SIGNALS:
    void editorChanged();

private:
    Needs needs_;
    std::optional<MacOpenEditor> editor_;
};

}  // namespace plimsy
