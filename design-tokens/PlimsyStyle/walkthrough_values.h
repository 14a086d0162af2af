// The walk-through model for QML: `Walkthroughs.chrome(...)` makes a `walkthroughChrome` value with
// everything a step derives, and `Walkthroughs.emphasised(...)` the styled line.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "design-tokens/walkthrough.h"

namespace plimsy::PlimsyStyle {

class WalkthroughChromeValue {
    Q_GADGET
    QML_VALUE_TYPE(walkthroughChrome)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(int step READ step CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(int first READ first CONSTANT)
    /// "optIn" or "setup".
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(bool skippable READ skippable CONSTANT)
    Q_PROPERTY(int number READ number CONSTANT)
    Q_PROPERTY(QString kicker READ kicker CONSTANT)
    Q_PROPERTY(QList<bool> bars READ bars CONSTANT)
    Q_PROPERTY(bool isFirst READ isFirst CONSTANT)
    Q_PROPERTY(bool isLast READ isLast CONSTANT)
    /// "done", "cancel" or "back".
    Q_PROPERTY(QString close READ close CONSTANT)
    Q_PROPERTY(bool showsBack READ showsBack CONSTANT)

public:
    WalkthroughChromeValue() : chrome_(std::string(), 0, 1, 0, WalkthroughKind::optIn, false) {}
    explicit WalkthroughChromeValue(WalkthroughChrome chrome) : chrome_(std::move(chrome)) {}

    QString name() const { return QString::fromStdString(chrome_.name()); }
    int step() const { return chrome_.step(); }
    int count() const { return chrome_.count(); }
    int first() const { return chrome_.first(); }
    QString kind() const;
    bool skippable() const { return chrome_.skippable(); }
    int number() const { return chrome_.number(); }
    QString kicker() const { return QString::fromStdString(chrome_.kicker()); }
    QList<bool> bars() const;
    bool isFirst() const { return chrome_.isFirst(); }
    bool isLast() const { return chrome_.isLast(); }
    QString close() const;
    bool showsBack() const { return chrome_.showsBack(); }

    friend bool operator==(const WalkthroughChromeValue&, const WalkthroughChromeValue&) = default;

private:
    WalkthroughChrome chrome_;
};

class Walkthroughs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // `kind` is "optIn" or "setup" (anything else is reported and taken as "optIn").
    Q_INVOKABLE plimsy::PlimsyStyle::WalkthroughChromeValue chrome(const QString& name, int step, int count,
                                                                   int first, const QString& kind,
                                                                   bool skippable) const;
    // The line as styled text for a Text item: muted, with the first occurrence of each listed
    // word in the text colour and bold. Every piece of the caller's text is escaped, so a "<" in
    // it is shown, never taken as markup.
    Q_INVOKABLE QString emphasised(const QString& text, const QStringList& words) const;
};

}  // namespace plimsy::PlimsyStyle
