/*
 * Keeps one optional open editor and turns the editors' requests into label acts. Rows, tags,
 * cities and crews are looked up again on each call through needs_, and setEditor is the one place
 * that changes editor_ and signals it. Text from the view goes into an act's key and then into the
 * MacPlacing call; names meant for display go through DrawnName, while raw values travel beside
 * them for the next act. The act lambdas capture their arguments by reference, so `act` has to run
 * them before it returns.
 */
#include "app/orbit/orbit_label_editor.h"

#include <QVariantMap>

#include <algorithm>
#include <map>
#include <set>

#include "people/base/drawn_name.h"
#include "signals/placing/mac_edit_copy.h"
#include "signals/placing/mac_placing.h"

namespace plimsy {

namespace {

std::string rowOf(const QString& text) {
    return text.toStdString();
}

// Accepts the same words that fieldName() gives out; any other word gives nullopt, on which
// openEditor leaves the current editor as it is.
std::optional<SyncLabelEdit::Field> fieldOf(const QString& raw) {
    if (raw == QLatin1String("tags")) return SyncLabelEdit::Field::tags;
    if (raw == QLatin1String("city")) return SyncLabelEdit::Field::city;
    if (raw == QLatin1String("crews")) return SyncLabelEdit::Field::crews;
    return std::nullopt;
}

QString fieldName(SyncLabelEdit::Field field) {
    switch (field) {
        case SyncLabelEdit::Field::tags:
            return QStringLiteral("tags");
        case SyncLabelEdit::Field::city:
            return QStringLiteral("city");
        case SyncLabelEdit::Field::crews:
            return QStringLiteral("crews");
    }
    // Without a default case the compiler can warn about a Field that has no name yet; this return
    // covers a value outside the enumerators.
    return {};
}

}  // namespace

OrbitLabelEditor::OrbitLabelEditor(Needs needs, QObject* parent)
    : QObject(parent), needs_(std::move(needs)) {}

void OrbitLabelEditor::setEditor(const std::optional<MacOpenEditor>& editor) {
    // Setting the same row, field and place again emits nothing, so closing a closed editor is
    // silent too.
    if (editor_ == editor) return;
    editor_ = editor;
    Q_EMIT editorChanged();
}

QString OrbitLabelEditor::editorRow() const {
    return editor_ ? QString::fromStdString(editor_->row) : QString();
}

QString OrbitLabelEditor::editorField() const {
    return editor_ ? fieldName(editor_->field) : QString();
}

void OrbitLabelEditor::openEditor(const QString& row, const QString& field, bool inCard) {
    if (const auto found = fieldOf(field)) setEditor(MacOpenEditor{rowOf(row), *found, inCard});
}

void OrbitLabelEditor::closeEditor() {
    setEditor(std::nullopt);
}

std::vector<std::string> OrbitLabelEditor::tagChoices(const std::string& row) const {
    std::vector<std::string> choices;
    std::set<std::string> own;
    if (const MacPersonRow* person = needs_.placing->row(row)) {
        for (const std::string& tag : person->tags) {
            choices.push_back(tag);
            own.insert(SyncPersonLabels::foldKey(tag));
        }
    }
    // Compared by fold key but offered by name: where the row and the options spell one tag
    // differently, only the row's spelling appears.
    for (const MacGridOptions::Value& value : needs_.options().tags) {
        if (!own.contains(SyncPersonLabels::foldKey(value.name))) choices.push_back(value.name);
    }
    return choices;
}

QVariantList OrbitLabelEditor::tagChoicesFor(const QString& row) const {
    QVariantList choices;
    for (const std::string& tag : tagChoices(rowOf(row)))
        choices.push_back(QVariantMap{{"tag", QString::fromStdString(tag)},
                                      {"title", QString::fromStdString(DrawnName::of(tag))}});
    return choices;
}

bool OrbitLabelEditor::hasTag(const QString& row, const QString& tag) const {
    return needs_.placing->hasTag(rowOf(row), tag.toStdString());
}

void OrbitLabelEditor::toggleTag(const QString& row, const QString& tag) {
    // Same key shape as in addTag, so toggling a tag and adding it by text count as one act for
    // that person while the first is outstanding.
    needs_.act({"labels.tag", rowOf(row) + "|" + tag.toStdString()},
               [&](MacPlacing& placing) { placing.toggleTag(rowOf(row), tag.toStdString()); });
}

void OrbitLabelEditor::addTag(const QString& row, const QString& text) {
    // Only the key is trimmed: " vip" and "vip" make the same key, while the placing state gets
    // the text as typed.
    needs_.act({"labels.tag", rowOf(row) + "|" + text.trimmed().toStdString()},
               [&](MacPlacing& placing) { placing.addTag(rowOf(row), text.toStdString()); });
}

void OrbitLabelEditor::setCity(const QString& row, const QString& text) {
    // Trimming serves the emptiness test alone: a text of two spaces becomes nullopt, which clears
    // the city, and " Rome" is passed on with its space.
    const std::optional<std::string> city =
        text.trimmed().isEmpty() ? std::nullopt : std::optional<std::string>(text.toStdString());
    // The key names the person without the city, so a second city for the same row is refused
    // while the first is outstanding, whatever its text.
    needs_.act({"labels.city", rowOf(row)}, [&](MacPlacing& placing) { placing.setCity(rowOf(row), city); });
}

void OrbitLabelEditor::toggleCrew(const QString& row, const QString& crewID) {
    needs_.act({"labels.crew", rowOf(row) + "|" + crewID.toStdString()},
               [&](MacPlacing& placing) { placing.toggleCrew(rowOf(row), crewID.toStdString()); });
}

void OrbitLabelEditor::newCrew(const QString& row, const QString& name) {
    needs_.act({"labels.newCrew", rowOf(row) + "|" + name.trimmed().toStdString()},
               [&](MacPlacing& placing) { placing.newCrew(rowOf(row), name.toStdString()); });
}

bool OrbitLabelEditor::canEditLabels(const QString& row) const {
    return needs_.placing->canEdit(rowOf(row));
}

QString OrbitLabelEditor::labelsWhy(const QString& row) const {
    const auto why = needs_.placing->unplacedWhy(rowOf(row));
    return why ? QString::fromStdString(*why) : QString();
}

QVariantList OrbitLabelEditor::crewChoicesFor(const QString& row) const {
    QVariantList crews;
    // Looked up once for the whole list; with no such row, `member` is false for each crew.
    const MacPersonRow* person = needs_.placing->row(rowOf(row));
    for (const MacCrewChoice& crew : needs_.placing->crewChoices()) {
        QVariantMap entry;
        entry["id"] = QString::fromStdString(crew.id);
        entry["name"] = QString::fromStdString(DrawnName::of(crew.name));
        entry["member"] = person && std::find(person->crewIDs.begin(), person->crewIDs.end(), crew.id) !=
                                        person->crewIDs.end();
        entry["smart"] = crew.smart;
        crews.push_back(entry);
    }
    return crews;
}

QString OrbitLabelEditor::editorNote() const {
    const auto note = needs_.placing->readOnlyNote();
    return note ? QString::fromStdString(*note) : QString();
}

QString OrbitLabelEditor::editWord(const QString& key) const {
    // Built on the first call and kept; the values are bare pointers, so they must point to text
    // that lives as long as the process.
    static const std::map<QString, const char*> words{
        {"other", MacEditCopy::other},
        {"otherPrompt", MacEditCopy::otherPrompt},
        {"contactsFooter", MacEditCopy::contactsFooter},
        {"cityPrompt", MacEditCopy::cityPrompt},
        {"newCity", MacEditCopy::newCity},
        {"clearCity", MacEditCopy::clearCity},
        {"newCrew", MacEditCopy::newCrew},
        {"newCrewPrompt", MacEditCopy::newCrewPrompt},
        {"smartCrew", MacEditCopy::smartCrew},
        {"noCrewsYet", MacEditCopy::noCrewsYet},
    };
    const auto found = words.find(key);
    return found == words.end() ? QString() : QString::fromUtf8(found->second);
}

QString OrbitLabelEditor::editorTitle(const QString& row, const QString& field) const {
    const MacPersonRow* person = needs_.placing->row(rowOf(row));
    // The first name as the editor's head draws it: in one line, isolated.
    const std::string name = person ? DrawnName::of(person->firstName) : std::string();
    if (field == QLatin1String("tags")) return QString::fromStdString(MacEditCopy::tagsTitle(name));
    if (field == QLatin1String("city")) return QString::fromStdString(MacEditCopy::cityTitle(name));
    // Any field other than tags and city ends up with the crews title.
    return QString::fromStdString(MacEditCopy::crewsTitle(name));
}

std::vector<MacGridOptions::Value> OrbitLabelEditor::cityMatches(
    const std::vector<MacGridOptions::Value>& options, std::string_view query) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!query.empty() && blank(query.front())) query.remove_prefix(1);
    while (!query.empty() && blank(query.back())) query.remove_suffix(1);
    // Folded after trimming: " par " is cut to "par" first, and the folded text then fits a name
    // that holds it anywhere, not just at the start.
    const std::string folded = MacPersonRow::fold(query);
    if (folded.empty()) return options;
    std::vector<MacGridOptions::Value> matches;
    for (const MacGridOptions::Value& option : options)
        if (MacPersonRow::fold(option.name).find(folded) != std::string::npos) matches.push_back(option);
    return matches;
}

QVariantList OrbitLabelEditor::cityRail(const QString& query) const {
    QVariantList rail;
    // The matches are copies, so the temporary string behind the query's view can go before the
    // loop body runs.
    for (const MacGridOptions::Value& city : cityMatches(needs_.options().cities, query.toStdString())) {
        rail.push_back(QVariantMap{
            {"name", QString::fromStdString(city.name)},
            {"people", static_cast<qint64>(city.people)},
            {"label", QString::fromStdString(MacEditCopy::railCity(DrawnName::of(city.name), city.people))}});
    }
    return rail;
}

void OrbitLabelEditor::pickCity(const QString& row, const QString& city) {
    setCity(row, QString::fromStdString(needs_.options().cityBook.toWrite(city.toStdString())));
    closeEditor();
}

void OrbitLabelEditor::enterCity(const QString& row, const QString& query) {
    const auto matches = cityMatches(needs_.options().cities, query.toStdString());
    // front() is reached only with a match: if "par" finds Paris first, Paris goes to pickCity;
    // with no match the typed text does.
    pickCity(row, matches.empty() ? query : QString::fromStdString(matches.front().name));
}

bool OrbitLabelEditor::hasPhoneCity(const QString& row) const {
    const MacPersonRow* person = needs_.placing->row(rowOf(row));
    // An unknown row answers false, like a person without a phone city.
    return person && person->phoneCity.has_value();
}

}  // namespace plimsy
