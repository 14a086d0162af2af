// style-gallery: draws one page of the style gallery offscreen and saves it as a PNG.
//   style-gallery --page P --png out.png [--which both|loud|calm] [--width N]
#include <QtQml/qqmlextensionplugin.h>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlEngine>
#include <cstdio>

#include "design-tokens/PlimsyStyle/bundled_fonts.h"
#include "design-tokens/PlimsyStyle/gallery_shot.h"

// Turns the command line into one gallery picture: the options are checked first, then the fonts
// are loaded, the page is rendered with a QML engine, and the image is saved. main returns 0 for a
// saved picture, 1 when the file cannot be written, and 2 for bad arguments or a page that could
// not be drawn. The import refers to the statically linked style plugin by name, as the linker
// could otherwise drop it.
Q_IMPORT_QML_PLUGIN(PlimsyStylePlugin)

int main(int argc, char** argv) {
    // Offscreen and in software unless the caller chose otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    // The constructor loads the platform plugin, so the platform variable must be set by now.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("style-gallery"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws one page of the style gallery into a PNG."));
    parser.addHelpOption();
    const QCommandLineOption pageOption(
        QStringLiteral("page"),
        QStringLiteral("tokens, buttons, chips, tiles, cards, rows, answers or feedback."),
        QStringLiteral("page"));
    const QCommandLineOption pngOption(QStringLiteral("png"), QStringLiteral("Where to write the picture."),
                                       QStringLiteral("file"));
    const QCommandLineOption whichOption(QStringLiteral("which"),
                                         QStringLiteral("both (default), loud or calm."),
                                         QStringLiteral("half"), QStringLiteral("both"));
    const QCommandLineOption widthOption(QStringLiteral("width"),
                                         QStringLiteral("Width in points (default 390)."),
                                         QStringLiteral("points"), QStringLiteral("390"));
    parser.addOptions({pageOption, pngOption, whichOption, widthOption});
    // Ends the program itself on --help or an unknown option, so the checks below see only known
    // ones.
    parser.process(app);

    if (!parser.isSet(pageOption) || !parser.isSet(pngOption)) {
        std::fputs("style-gallery: --page and --png are required\n", stderr);
        return 2;
    }
    bool widthOk = false;
    const int width = parser.value(widthOption).toInt(&widthOk);
    // toInt clears widthOk for text such as "12.5" or an empty value; without --width the default
    // 390 passes.
    if (!widthOk || width < 1 || width > 4000) {
        std::fputs("style-gallery: --width must be a whole number from 1 to 4000\n", stderr);
        return 2;
    }

    plimsy::PlimsyStyle::loadBundledFonts();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const auto shot = plimsy::PlimsyStyle::renderGalleryPage(engine, parser.value(pageOption),
                                                             parser.value(whichOption), width);
    // The page and half names are not checked above, so a rendering error first shows here, before
    // anything is written.
    if (!shot.error.isEmpty()) {
        std::fprintf(stderr, "style-gallery: %s\n", qPrintable(shot.error));
        return 2;
    }
    const QString path = parser.value(pngOption);
    // The format is named, so the picture is a PNG whatever the file's extension.
    if (!shot.image.save(path, "PNG")) {
        std::fprintf(stderr, "style-gallery: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
