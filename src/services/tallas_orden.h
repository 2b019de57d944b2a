#pragma once
// The size order of the document forms and the movement screens, and the sort to use it with.
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <utility>

// Sizes of the fixed sequence XXXS … EST (upper-cased, trimmed) come first in that order; two
// other sizes that both read as decimal numbers compare numerically; any other pair by its
// unchanged text (UTF-16 code units). Negative: a first; positive: b first; 0: alike.
// Not a consistent order on mixed input (9 < 10 by number, 10 < 1A < 9 by text): sort with it
// only through ordenarSeguro.
int compararTallas(const QString& a, const QString& b);

// A stable merge sort that only ever compares and moves elements, so it terminates and stays in
// bounds whatever the comparison answers. cmp(a, b) < 0 means a goes first.
template <typename T, typename Cmp> void ordenarSeguro(QList<T>& v, Cmp cmp)
{
    const qsizetype n = v.size();
    if (n < 2)
        return;
    QList<T> tmp;
    tmp.reserve(n);
    for (qsizetype ancho = 1; ancho < n; ancho *= 2) {
        tmp.clear();
        for (qsizetype inicio = 0; inicio < n; inicio += 2 * ancho) {
            const qsizetype medio = std::min(inicio + ancho, n);
            const qsizetype fin = std::min(inicio + 2 * ancho, n);
            qsizetype i = inicio, j = medio;
            while (i < medio && j < fin) {
                // Take from the right only when it is strictly first: keeps equal items in order.
                if (cmp(v.at(j), v.at(i)) < 0)
                    tmp.append(v.at(j++));
                else
                    tmp.append(v.at(i++));
            }
            while (i < medio)
                tmp.append(v.at(i++));
            while (j < fin)
                tmp.append(v.at(j++));
        }
        std::swap(v, tmp);
    }
}

// A list of size texts in the size order.
inline void ordenarTallas(QStringList& tallas) { ordenarSeguro(tallas, compararTallas); }
