// The user's text zoom: one of the zoom steps, kept in the settings layer between launches.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <memory>

namespace plimsy {

class AppSettings;

class TextZoom : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(double scale READ scale NOTIFY scaleChanged)
    Q_PROPERTY(bool canMakeBigger READ canMakeBigger NOTIFY scaleChanged)
    Q_PROPERTY(bool canMakeSmaller READ canMakeSmaller NOTIFY scaleChanged)
    Q_PROPERTY(bool isNormal READ isNormal NOTIFY scaleChanged)

public:
    // Reads the stored scale, snapped to a step; writes nothing.
    explicit TextZoom(std::shared_ptr<AppSettings> settings, QObject* parent = nullptr);

    double scale() const { return scale_; }
    bool canMakeBigger() const;
    bool canMakeSmaller() const;
    bool isNormal() const;

    Q_INVOKABLE void bigger();
    Q_INVOKABLE void smaller();
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void scaleChanged();

private:
    // Stores the scale (1 removes the key); observers hear only of a change.
    void apply(double scale);

    std::shared_ptr<AppSettings> settings_;
    double scale_ = 1.0;
};

}  // namespace plimsy
