// A Qt generic plugin that the real-process test loads into the built krvmp3fb
// (QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS=krvbrowserprobe), so the program itself holds
// no test hook. It runs the script named by KRV_BROWSER_PROBE_SCRIPT once the window is up,
// one command a line, and writes what it sees to KRV_BROWSER_PROBE_OUT:
//   wait-header TEXT   wait until the list's first column header is TEXT
//   dump               write the header, the rows (tab-separated columns), the working
//                      folder and the window's title
//   type TEXT          type TEXT into the search box
//   double-click N     double-click row N of the list
//   click-close        click the Close picture
// A wait longer than 60 seconds ends the program with status 3.
#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

class BrowserProbe : public QObject {
public:
    BrowserProbe() {
        QFile script(qEnvironmentVariable("KRV_BROWSER_PROBE_SCRIPT"));
        if (script.open(QIODevice::ReadOnly))
            commands_ = QString::fromUtf8(script.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        out_.setFileName(qEnvironmentVariable("KRV_BROWSER_PROBE_OUT"));
        out_.open(QIODevice::WriteOnly | QIODevice::Append);
        connect(&timer_, &QTimer::timeout, this, [this] { step(); });
        timer_.start(50);
    }

private:
    QWidget* window() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Spawn") && w->isVisible()) return w;
        return nullptr;
    }
    template <typename T>
    T* child(const char* name) const {
        QWidget* w = window();
        return w ? w->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    void write(const QString& line) {
        out_.write(line.toUtf8() + '\n');
        out_.flush();
    }

    // Runs commands until one has to wait.
    void step() {
        if (!window()) return;
        if (!started_) {
            started_ = true;
            deadline_ = QDeadlineTimer(60000);
        }
        while (!commands_.isEmpty()) {
            if (!run(commands_.constFirst())) {
                if (deadline_.hasExpired()) {
                    write(QStringLiteral("timeout: ") + commands_.constFirst());
                    QCoreApplication::exit(3);
                }
                return;
            }
            commands_.removeFirst();
            deadline_ = QDeadlineTimer(60000);
        }
        timer_.stop();
    }

    bool run(const QString& command) {
        const QString verb = command.section(QLatin1Char(' '), 0, 0);
        const QString argument = command.section(QLatin1Char(' '), 1);
        auto* list = child<QAbstractItemView>("MainList");
        if (!list) return false;
        QAbstractItemModel* model = list->model();
        if (verb == QLatin1String("wait-header"))
            return model->headerData(0, Qt::Horizontal).toString() == argument;
        if (verb == QLatin1String("dump")) {
            write(QStringLiteral("header ") + model->headerData(0, Qt::Horizontal).toString());
            for (int r = 0; r < model->rowCount(); ++r) {
                QStringList columns;
                for (int c = 0; c < model->columnCount(); ++c)
                    columns << model->index(r, c).data().toString();
                write(QStringLiteral("row ") + columns.join(QLatin1Char('\t')));
            }
            write(QStringLiteral("cwd ") + QDir::currentPath());
            if (auto* title = child<QLabel>("lblTitle")) write(QStringLiteral("title ") + title->text());
            write(QStringLiteral("caption ") + window()->windowTitle());
            return true;
        }
        if (verb == QLatin1String("type")) {
            auto* search = child<QLineEdit>("SearchText");
            if (!search) return false;
            QTest::keyClicks(search, argument);
            return true;
        }
        if (verb == QLatin1String("double-click")) {
            const QPoint at = list->visualRect(model->index(argument.toInt(), 0)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            return true;
        }
        if (verb == QLatin1String("click-close")) {
            auto* close = child<QWidget>("picClose");
            if (!close) return false;
            QTest::mouseClick(close, Qt::LeftButton);
            return true;
        }
        write(QStringLiteral("unknown command: ") + command);
        QCoreApplication::exit(4);
        return false;
    }

    QStringList commands_;
    QFile out_;
    QTimer timer_;
    QDeadlineTimer deadline_;
    bool started_ = false;
};

}  // namespace

class BrowserProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "krvbrowserprobe.json")
public:
    QObject* create(const QString& key, const QString&) override {
        return key == QLatin1String("krvbrowserprobe") ? new BrowserProbe : nullptr;
    }
};

#include "browserprobe.moc"
