// tramelo_backend [--port N]: the local back end for development, on 127.0.0.1 only.
#include "backend/servidor.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    // No window is ever shown; the GUI application is there for the PDF painter.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen when QGuiApplication is built, so the variable must be set
    // before this line. A value already present in the environment is left as it is.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tramelo_backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local back end that stands in for the Tramelo service"));
    parser.addHelpOption();
    QCommandLineOption puertoOpt(QStringList{QStringLiteral("p"), QStringLiteral("port")},
                                 QStringLiteral("Port on 127.0.0.1 (default 8765, 0 for any free one)."),
                                 QStringLiteral("N"), QStringLiteral("8765"));
    QCommandLineOption silencioOpt(QStringList{QStringLiteral("q"), QStringLiteral("quiet")},
                                   QStringLiteral("Do not log one line per request."));
    parser.addOption(puertoOpt);
    parser.addOption(silencioOpt);
    parser.process(app);

    bool ok = false;
    // toUInt rejects non-digits and negative numbers, while 0 is accepted. An invalid port exits
    // with 2, and a failure to listen exits with 1.
    const uint puerto = parser.value(puertoOpt).toUInt(&ok);
    QTextStream err(stderr);
    if (!ok || puerto > 65535) {
        err << "tramelo_backend: invalid port: " << parser.value(puertoOpt) << Qt::endl;
        return 2;
    }

    backend::Servidor servidor;
    servidor.setRegistro(!parser.isSet(silencioOpt));
    // An answer of 0 from escuchar is taken as failure to listen.
    if (servidor.escuchar(static_cast<quint16>(puerto)) == 0) {
        err << "tramelo_backend: cannot listen on 127.0.0.1:" << puerto << Qt::endl;
        return 1;
    }
    err << "tramelo_backend listening on " << servidor.baseUrl() << Qt::endl;
    // The event loop serves requests until the process is stopped.
    return app.exec();
}
