// What the open map cell's panel lists and does: the cell's people among the map's rows with
// their ticks, the select-all switch, the count of everyone ticked on the page, and the hand-off
// of the ticked people to the Composer. Window's thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "app/orbit/orbit_page_model.h"

namespace plimsy {

class CellPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(plimsy::MacOrbitModel* page READ page WRITE setPage NOTIFY changed)
    Q_PROPERTY(bool open READ open NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QColor tint READ tint NOTIFY changed)
    // {id, name, company, ticked, open} per person of the cell.
    Q_PROPERTY(QVariantList people READ people NOTIFY changed)
    Q_PROPERTY(QString allLabel READ allLabel NOTIFY changed)
    Q_PROPERTY(bool allTicked READ allTicked NOTIFY changed)
    Q_PROPERTY(int checked READ checked NOTIFY changed)
    Q_PROPERTY(QString checkedLine READ checkedLine NOTIFY changed)
    Q_PROPERTY(bool canCompose READ canCompose NOTIFY changed)
    Q_PROPERTY(QString composeTitle READ composeTitle NOTIFY changed)
    Q_PROPERTY(QString composeHelp READ composeHelp NOTIFY changed)
    Q_PROPERTY(QString emptyLine READ emptyLine CONSTANT)
    Q_PROPERTY(QString closeWord READ closeWord CONSTANT)
    Q_PROPERTY(QString closeHelp READ closeHelp CONSTANT)
    Q_PROPERTY(QString tagWord READ tagWord CONSTANT)
    Q_PROPERTY(QString cityWord READ cityWord CONSTANT)

public:
    explicit CellPanel(QObject* parent = nullptr);

    MacOrbitModel* page() const { return page_; }
    void setPage(MacOrbitModel* page);
    bool open() const { return page_ && page_->map()->mapCell().has_value(); }
    QString title() const;
    QColor tint() const;
    QVariantList people() const;
    QString allLabel() const;
    bool allTicked() const;
    int checked() const { return page_ ? static_cast<int>(page_->placing().selection().size()) : 0; }
    QString checkedLine() const;
    bool canCompose() const { return page_ && static_cast<bool>(page_->composeFromOrbit); }
    QString composeTitle() const;
    QString composeHelp() const;

    static QString emptyLine();
    static QString closeWord();
    static QString closeHelp();
    static QString tagWord();
    static QString cityWord();

    Q_INVOKABLE void toggleAll();
    Q_INVOKABLE void toggle(const QString& id);
    Q_INVOKABLE void openPerson(const QString& id);
    // Hands every ticked person with a row to the Composer, by ascending id.
    Q_INVOKABLE void compose();

Q_SIGNALS:
    void changed();

private:
    std::vector<std::string> ids() const;

    QPointer<MacOrbitModel> page_;
};

}  // namespace plimsy
