// The program's own pictures: with no icon theme to lean on, every picture the window asks for
// comes out of the compiled-in SVG files at the size it is drawn at, and no SVG file is left
// out of the resource.
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>
#include <functional>

#include "widgets/krvicons.h"

using Picture = std::function<QPixmap()>;
Q_DECLARE_METATYPE(Picture)

namespace {

// True when some pixel is not fully transparent: an SVG that fails to parse draws nothing.
bool HasInk(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) != 0) return true;
    return false;
}

}  // namespace

class TestKrvIcons : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // No theme folders: the theme lookups find nothing, as on a bare desktop.
        QIcon::setThemeSearchPaths({});
        QIcon::setFallbackSearchPaths({});
    }

    void pictureDrawsAtItsSize_data() {
        QTest::addColumn<Picture>("picture");
        QTest::addColumn<QSize>("size");
        // Toolbar buttons and the file-info button at 24, the hot buttons at 28.
        for (int n = 0; n <= 22; ++n) {
            const int size = n >= 18 && n <= 21 ? 28 : 24;
            QTest::addRow("button %d", n)
                << Picture([n, size] { return KrvIcons::ButtonIcon(n).pixmap(size); }) << QSize(size, size);
        }
        // Playlist rows, plain and ghosted.
        for (int s = 1; s <= 6; ++s) {
            QTest::addRow("state %d", s)
                << Picture([s] { return KrvIcons::StateIcon(s).pixmap(16); }) << QSize(16, 16);
            QTest::addRow("state %d ghosted", s)
                << Picture([s] { return KrvIcons::StateIcon(s).pixmap(16, QIcon::Disabled); })
                << QSize(16, 16);
        }
        QTest::addRow("warning") << Picture([] { return KrvIcons::WarningPixmap(16); }) << QSize(16, 16);
        for (int size : {16, 32, 48, 256})
            QTest::addRow("window icon %d", size)
                << Picture([size] { return KrvIcons::AppIcon().pixmap(size); }) << QSize(size, size);
        for (int b = 0; b <= 7; ++b)
            QTest::addRow("palette button %d", b)
                << Picture([b] { return KrvIcons::PaletteIcon(b).pixmap(40); }) << QSize(40, 40);
        QTest::addRow("about box") << Picture([] { return KrvIcons::AboutPicture(); }) << QSize(420, 240);
    }

    void pictureDrawsAtItsSize() {
        QFETCH(Picture, picture);
        QFETCH(QSize, size);
        const QPixmap pm = picture();
        QVERIFY(!pm.isNull());
        QCOMPARE(pm.size(), size);
        QVERIFY(HasInk(pm.toImage()));
    }

    void everyButtonAndStateHasItsOwnPicture() {
        QHash<QByteArray, QString> seen;
        auto check = [&seen](const QIcon& icon, const QString& what) {
            const QImage image = icon.pixmap(24).toImage().convertToFormat(QImage::Format_ARGB32);
            const QByteArray key(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
            QVERIFY2(!seen.contains(key),
                     qPrintable(what + QStringLiteral(" looks like ") + seen.value(key)));
            seen.insert(key, what);
        };
        for (int n = 0; n <= 22; ++n) check(KrvIcons::ButtonIcon(n), QStringLiteral("button %1").arg(n));
        for (int s = 1; s <= 6; ++s) check(KrvIcons::StateIcon(s), QStringLiteral("state %1").arg(s));
        for (int b = 0; b <= 7; ++b) check(KrvIcons::PaletteIcon(b), QStringLiteral("palette %1").arg(b));
    }

    void everySvgFileIsInTheResource() {
        const QDir dir(QStringLiteral(KRV_ICON_DIR));
        const QStringList files = dir.entryList({QStringLiteral("*.svg")}, QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString& name : files) {
            QVERIFY2(QFile::exists(QStringLiteral(":/icons/") + name),
                     qPrintable(name + " is not in icons.qrc"));
            // Each picture stands alone and scales (the window icon is installed into the
            // desktop's icon theme as it is): an <svg> root with a viewBox, no outside links.
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QXmlStreamReader xml(&file);
            bool root = true;
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement) continue;
                if (root) {
                    QCOMPARE(xml.name(), QStringLiteral("svg"));
                    QVERIFY2(xml.attributes().hasAttribute(QStringLiteral("viewBox")), qPrintable(name));
                    root = false;
                }
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == QStringLiteral("href"))
                        QVERIFY2(a.value().startsWith(QLatin1Char('#')), qPrintable(name));
            }
            QVERIFY2(!xml.hasError(), qPrintable(name + ": " + xml.errorString()));
        }
    }
};

QTEST_MAIN(TestKrvIcons)
#include "tst_krvicons.moc"
