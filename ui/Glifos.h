#pragma once

// The program's small pictures, drawn in code.
#include <QIcon>
#include <QPixmap>

namespace crono::glifos {

QPixmap Mais();                             // lime plus on black, 12 x 12
QPixmap Menos();                            // lime minus on black, 12 x 12
QPixmap Calendario();                       // two calendar leaves, a red 7 on the front one, 17 x 17
QPixmap Limpar();                           // a small black display with seven lime dots, 28 x 12
QPixmap XY();                               // lime x / y on black, 18 x 13
QPixmap Programa(int largura, int altura);  // the program's picture
QIcon IconeDoPrograma();

}  // namespace crono::glifos
