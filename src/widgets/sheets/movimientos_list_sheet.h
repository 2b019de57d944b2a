#pragma once
// The movement history of one production order for one kind of movement ("INTERNO" or
// "EXTERNO"). Shown by the production detail in a 1250-wide dialog or, narrow, a bottom sheet;
// its close control closes it without a result.
#include <QString>
#include <QWidget>

class MovimientosListSheet : public QWidget {
    Q_OBJECT
public:
    MovimientosListSheet(QString produccionId, QString estadoProduccion, bool isMobile, QString tipo,
                         QWidget* parent = nullptr);

    const QString& produccionId() const { return produccionId_; }
    const QString& estadoProduccion() const { return estadoProduccion_; }
    bool isMobile() const { return isMobile_; }
    const QString& tipo() const { return tipo_; }

    // "Movimientos Internos", "Movimientos Externos", or "Historial" for any other kind.
    static QString tituloPara(const QString& tipo);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString produccionId_;
    QString estadoProduccion_;
    bool isMobile_;
    QString tipo_;
};
