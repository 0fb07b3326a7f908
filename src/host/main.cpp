// pcp-host: stands in for the plant application that loads the module. It
// opens the plant database session, leaves the session parameters for the
// module, loads the library and drives its three entry points.
#include "host_options.h"
#include "host_session.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <dlfcn.h>
#include <libpq-fe.h>

namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using OpenFn = void (*)(void*, unsigned char);
using ExitFn = void (*)();

// Prints the message to stderr, prefixed with the program name, and hands back the exit code so
// that callers can return in one statement. The codes used are 64 for bad options, 2 for the
// database, 3 for loading the module and 1 for an exception thrown by the module.
int fail(int code, const QString& message)
{
    std::fprintf(stderr, "pcp-host: %s\n", qPrintable(message));
    return code;
}

// Saves the module's schedule window once it is on screen, then closes
// everything so that the host ends.
void scheduleScreenshot(const QString& path)
{
    // After 1.5 seconds, saves every visible top-level window named F_ProgramacaoOrdemProducao to
    // the file; a failed save prints nothing. The host then quits whether or not such a window was
    // found.
    QTimer::singleShot(1500, [path] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->objectName() == QLatin1String("F_ProgramacaoOrdemProducao")) {
                if (w->grab().save(path))
                    std::printf("pcp-host: tela salva em %s\n", qPrintable(path));
            }
        }
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    pcp::host::HostOptions options;
    QString error;
    if (!pcp::host::parseOptions(app.arguments(), options, error))
        return fail(64, error);

    PGconn* conn = PQconnectdb(options.conninfo.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString reason = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        return fail(2, QStringLiteral("não foi possível conectar ao banco de dados: %1").arg(reason));
    }
    if (!pcp::host::prepareSession(conn, options, error)) {
        PQfinish(conn);
        return fail(2, error);
    }

    const QString modulePath = options.modulePath.isEmpty()
        ? QDir(QCoreApplication::applicationDirPath()).filePath("libprogramacao_producao.so")
        : options.modulePath;
    // RTLD_NOW resolves all of the module's symbols at load time, so a missing dependency fails
    // here rather than during the run. RTLD_LOCAL keeps the module's symbols out of later lookups.
    void* library = dlopen(modulePath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        PQfinish(conn);
        return fail(3, QStringLiteral("não foi possível carregar o módulo: %1").arg(dlerror()));
    }
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(library, "DBSync"));
    auto open = reinterpret_cast<OpenFn>(dlsym(library, "Ex_F_ProgramacaoOrdemProducao"));
    auto libExit = reinterpret_cast<ExitFn>(dlsym(library, "LibExit"));
    // All three entry points must exist. The library is closed before the connection is finished.
    if (!dbSync || !open || !libExit) {
        dlclose(library);
        PQfinish(conn);
        return fail(3, QStringLiteral("o módulo não exporta os pontos de entrada esperados"));
    }

    int status = 0;
    try {
        // The connection is handed to the module before the screen opens. The screenshot timer is
        // set before open is called, so it is already pending when the window appears.
        dbSync(nullptr, conn, nullptr);
        if (!options.screenshotPath.isEmpty())
            scheduleScreenshot(options.screenshotPath);
        // Only the non-modal case runs the application's event loop here. With --modal, the host
        // moves on to shutdown as soon as open returns.
        open(nullptr, options.modal ? 1 : 0);
        if (!options.modal)
            status = app.exec();
    } catch (const std::exception& e) {
        status = fail(1, QString::fromUtf8(e.what()));
    }
    // LibExit runs even after an exception, before the library is unloaded and before the
    // connection the module was given is closed.
    libExit();
    dlclose(library);
    PQfinish(conn);
    return status;
}
