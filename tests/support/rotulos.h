#pragma once
// Caption/value pairs as a screen reader reads them: every shown element of the accessibility
// tree that another one labels (QAccessible::Label), as "caption=value" with both accessible names.
#include <QStringList>

class QWidget;

QStringList paresRotulados(QWidget* raiz);
// The accessible name of the value that the shown caption labels; "<ninguno>" when none.
QString valorRotulado(QWidget* raiz, const QString& caption);
// The names of shown elements whose accessible name differs from the text they show (labels and
// painted texts), as "name≠shown".
QStringList nombresDistintosDelTexto(QWidget* raiz);
