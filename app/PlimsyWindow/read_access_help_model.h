// The window's help for giving Plimsy read access to the folder it reads: shown when the model
// asks for it (the access buttons of the walk-through, the Sync page and the sidebar), with the
// steps naming the folder, a button that opens the folder and one that checks again.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

namespace plimsy {

class MacModel;

class ReadAccessHelpModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QStringList steps READ steps NOTIFY shownChanged)
    Q_PROPERTY(QString openFolderTitle READ openFolderTitle CONSTANT)
    Q_PROPERTY(QString checkAgainTitle READ checkAgainTitle CONSTANT)
    Q_PROPERTY(QString closeTitle READ closeTitle CONSTANT)

public:
    explicit ReadAccessHelpModel(MacModel* model, QObject* parent = nullptr);

    bool shown() const { return shown_; }
    QString title() const;
    // Named for the folder read when the help was asked for.
    QStringList steps() const;
    QString openFolderTitle() const;
    QString checkAgainTitle() const;
    QString closeTitle() const;

    Q_INVOKABLE void openFolder();
    // Reads the access again; the help closes once the folder can be read.
    Q_INVOKABLE void checkAgain();
    Q_INVOKABLE void close();

Q_SIGNALS:
    void shownChanged();

private:
    void show();

    MacModel* model_;
    bool shown_ = false;
    QString folder_;
};

}  // namespace plimsy
