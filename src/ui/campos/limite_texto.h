#pragma once
// A character limit with its counter for a multi-line field ("12/200" under it, red at the
// limit): what is typed or pasted past the limit is refused, the rest of the text kept.
//   auto* limite = new ui::LimiteTexto(campo, contador, 200);
// The counter is any label; the limiter sets its text and colour and lives as long as the field.
#include <QObject>

class QLabel;
class QPlainTextEdit;

namespace ui {

class LimiteTexto : public QObject {
    Q_OBJECT
public:
    LimiteTexto(QPlainTextEdit* campo, QLabel* contador, int limite);
    int limite() const { return limite_; }

private:
    void alCambiar();

    QPlainTextEdit* campo_;
    QLabel* contador_;
    int limite_;
};

} // namespace ui
