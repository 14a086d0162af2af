// The window's notices: the one owner that numbers what every page model says to the user. Each
// page model that speaks (the People and Orbit pages' toast, Reconnect's, the LinkedIn page's, the
// Composer's, a crew's Message, a web page nothing opened) is taken here with its saying, a key
// that is new each time the model says its notice, the same words said again too, and empty while
// it says none. Each new saying is numbered among the window's sayings and belongs to the page
// shown as it was said; the notice shown is the one said last on the page shown. A notice shown
// for its saying is told (fresh); one that comes back into view with its page was told already
// and is shown without being told again. A model that takes its notice back (its end came: the
// write landed, the room is back, a load replaced the rows, the pairing was forgotten) empties
// its key and the notice goes. On the window's thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace plimsy {

class WindowNotices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window context owns its notices.")
    // The source whose notice shows on the page shown; empty: none.
    Q_PROPERTY(QString shown READ shown NOTIFY shownChanged)
    // The window's number of the saying shown; each saying has its own.
    Q_PROPERTY(int saying READ saying NOTIFY shownChanged)
    // Whether the notice shows for its saying, to be told; false when it came back into view with
    // its page, told already.
    Q_PROPERTY(bool fresh READ fresh NOTIFY shownChanged)

public:
    using Saying = std::function<QString()>;
    explicit WindowNotices(QObject* parent = nullptr) : QObject(parent) {}

    // Takes a source by its name, with what reads its saying now.
    void take(const QString& name, Saying saying);
    // The source may have said or taken back its notice.
    void follow(const QString& name);
    // The page shown ("people" for both People and Orbit).
    void setPage(const QString& page);

    QString shown() const { return shown_; }
    int saying() const { return shownAt_; }
    bool fresh() const { return fresh_; }
    // The page a source's standing notice was said on; empty while it says none.
    QString pageOf(const QString& name) const;

Q_SIGNALS:
    void shownChanged();

private:
    struct Source {
        QString name;
        Saying saying;
        QString told;  // the saying last taken
        QString page;
        int at = 0;  // its number among the window's sayings; 0: none stands
    };
    void update();

    std::vector<Source> sources_;
    QString page_;
    int sayings_ = 0;
    // Every saying up to this one has been shown.
    int shownBefore_ = 0;
    QString shown_;
    int shownAt_ = 0;
    bool fresh_ = false;
};

}  // namespace plimsy
