// The LinkedIn import section of the Setup page, read from the LinkedIn page model: its header
// line, which body shows (the running import's step, the empty state with its drop zone, or the
// counts with the last import's notes and the archived connections), and its actions.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace plimsy {

class ArchiveChooser;
class MacModel;

class MacLinkedInSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Setup page model")
    Q_PROPERTY(QVariantMap words READ words CONSTANT)
    // "not set up", or how long ago the last import read its file (redrawn by `tick`).
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY changed)
    // "reading", "empty" or "counts".
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QString stepLine READ stepLine NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    // {value, label} for connections, in the phone, with history; {value, mark, label} for the marks.
    Q_PROPERTY(QVariantList figures READ figures NOTIFY changed)
    Q_PROPERTY(QVariantList markRows READ markRows NOTIFY changed)
    Q_PROPERTY(QString afterLine READ afterLine NOTIFY changed)
    Q_PROPERTY(QString missingLine READ missingLine NOTIFY changed)
    Q_PROPERTY(QString skippedLine READ skippedLine NOTIFY changed)
    Q_PROPERTY(QString memberLine READ memberLine NOTIFY changed)
    // Empty while the match-and-update queue is.
    Q_PROPERTY(QString matchUpdateLabel READ matchUpdateLabel NOTIFY changed)
    Q_PROPERTY(QString archivedTitle READ archivedTitle NOTIFY changed)
    // {id, name} per archived connection, in the snapshot's order.
    Q_PROPERTY(QVariantList archived READ archived NOTIFY changed)

public:
    explicit MacLinkedInSectionModel(MacModel* model, QObject* parent = nullptr);
    ~MacLinkedInSectionModel() override;

    QVariantMap words() const;
    QString headerLine() const;
    QString body() const;
    QString stepLine() const;
    QString problem() const;
    QString fileName() const;
    QVariantList figures() const;
    QVariantList markRows() const;
    QString afterLine() const;
    QString missingLine() const;
    QString skippedLine() const;
    QString memberLine() const;
    QString matchUpdateLabel() const;
    QString archivedTitle() const;
    QVariantList archived() const;

    Q_INVOKABLE void choose();
    // Imports the first local file; false (nothing imported) without one.
    Q_INVOKABLE bool drop(const QList<QUrl>& urls);
    Q_INVOKABLE void openDownloadPage();
    Q_INVOKABLE void show();
    Q_INVOKABLE void matchUpdate();
    Q_INVOKABLE void unarchive(const QString& id);
    // The header's age line moves on.
    Q_INVOKABLE void tick();

Q_SIGNALS:
    void changed();

private:
    MacModel* model_;  // outlives every window
    std::unique_ptr<ArchiveChooser> chooser_;
};

}  // namespace plimsy
