// A Qt generic plugin that the end-to-end test loads into the built krvple30 (QT_PLUGIN_PATH
// and QT_QPA_GENERIC_PLUGINS=krveditorprobe), so the program itself holds no test hook. Once
// the main window is up it runs the script named by KRV_EDITOR_PROBE_SCRIPT, one command a
// line:
//   trigger NAME     runs the command NAME as its toolbar button would (MFileExit, ...)
//   dump-rows PATH   writes the full path of every row to PATH, one a line (UTF-8, LF)
// A window that does not come up within 60 seconds ends the program with status 3.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QTimer>
#include <QWidget>

namespace {

class EditorProbe : public QObject {
public:
    EditorProbe() {
        QFile script(qEnvironmentVariable("KRV_EDITOR_PROBE_SCRIPT"));
        if (script.open(QIODevice::ReadOnly))
            commands_ = QString::fromUtf8(script.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        connect(&timer_, &QTimer::timeout, this, [this] { step(); });
        timer_.start(50);
    }

private:
    static QWidget* mainWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Main") && w->isVisible()) return w;
        return nullptr;
    }

    void step() {
        QWidget* window = mainWindow();
        if (!window) {
            if (deadline_.hasExpired()) QCoreApplication::exit(3);
            return;
        }
        timer_.stop();
        for (const QString& line : std::as_const(commands_)) {
            const QString verb = line.section(QLatin1Char(' '), 0, 0);
            const QString argument = line.section(QLatin1Char(' '), 1).trimmed();
            if (verb == QLatin1String("dump-rows")) dumpRows(window, argument);
            if (verb == QLatin1String("trigger")) {
                // As a toolbar button: the command runs whether or not its menu entry is enabled.
                if (auto* action = window->findChild<QAction*>(argument))
                    emit action->triggered(action->isChecked());
            }
        }
    }

    static void dumpRows(QWidget* window, const QString& path) {
        auto* view = window->findChild<QAbstractItemView*>(QStringLiteral("ListView1"));
        QFile out(path);
        if (!view || !out.open(QIODevice::WriteOnly)) return;
        const QAbstractItemModel* model = view->model();
        const int fullPathRole = model->roleNames().key("fullPath", -1);
        QByteArray text;
        for (int r = 0; r < model->rowCount(); ++r)
            text += model->index(r, 0).data(fullPathRole).toString().toUtf8() + '\n';
        out.write(text);
    }

    QStringList commands_;
    QTimer timer_;
    QDeadlineTimer deadline_{60000};
};

}  // namespace

class EditorProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "krveditorprobe.json")
public:
    QObject* create(const QString& key, const QString&) override {
        return key == QLatin1String("krveditorprobe") ? new EditorProbe : nullptr;
    }
};

#include "editorprobe.moc"
