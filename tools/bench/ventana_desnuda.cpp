// The floor of the start-up benchmark: a bare Qt Widgets window of the client's size with one
// label, started the way the client starts (application object, name, one window shown).
// Built a second time with TRAMELO_PILA, it also does once what the stack does for the client:
// the Spanish toolkit texts, the Roboto label, the network reachability backend, one request
// to the back end (TRAMELO_PILA_URL) and one write to the protected store. What the client holds
// beyond that second floor is its own.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#ifdef TRAMELO_PILA
#include <QLibraryInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QTranslator>
#include <qt6keychain/keychain.h>
#endif

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tramelo"));
#ifdef TRAMELO_PILA
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QTranslator traductor;
    if (traductor.load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traductor);
    QApplication::setFont(QFont(QStringLiteral("Roboto")));
#endif
    QWidget ventana;
    auto* v = new QVBoxLayout(&ventana);
    v->addWidget(new QLabel(QStringLiteral("Tramelo")), 0, Qt::AlignCenter);
    ventana.resize(1280, 800);
    ventana.setWindowTitle(QStringLiteral("Tramelo"));
    ventana.show();
#ifdef TRAMELO_PILA
    QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    QNetworkAccessManager red;
    QNetworkRequest peticion(QUrl(qEnvironmentVariable("TRAMELO_PILA_URL")));
    QNetworkReply* respuesta = red.get(peticion);
    QObject::connect(respuesta, &QNetworkReply::finished, respuesta, &QObject::deleteLater);
    auto* job = new QKeychain::WritePasswordJob(QStringLiteral("tramelo-bench"));
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(QStringLiteral("token"));
    job->setTextData(QStringLiteral("x"));
    job->start();
#endif
    return app.exec();
}
