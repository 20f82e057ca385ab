// Which layout of the dialog, the panel and the dialog's embedded panel content every
// locale gets, and the start-paragraph entries it shows: one table for the Linux build's
// tests and the Windows-layout runner's.
#pragma once

#include <array>
#include <map>
#include <string_view>

#include "vx/Types.h"

namespace tablecases {

using Entries = std::array<std::u16string_view, 6>;

struct LocaleCase {
    LocaleCode locale;
    ResourceID dialog;
    ResourceID panel;  // also what the dialog's hook shows: it follows the panel's locale index
    Entries entries;   // the start-paragraph entries as shown, in list order
};

inline const Entries kEnglish = {u"Anywhere",     u"In Next Column",   u"In Next Frame",
                                 u"On Next Page", u"On Next Odd Page", u"On Next Even Page"};

inline const LocaleCase kLocales[] = {
    {1, 1101, 1201, kEnglish},
    {2, 1101, 1201, kEnglish},
    {3,
     1103,
     1203,
     {u"Beliebige Position", u"In nächster Spalte", u"In nächstem Rahmen", u"Auf nächster Seite",
      u"Auf nächster ungerader Seite", u"Auf nächster gerader Seite"}},
    {4,
     1103,
     1203,
     {u"N\u2019importe o\u00F9", u"Prochaine colonne", u"Prochain bloc", u"Prochaine page", u"Prochaine page impaire",
      u"Prochaine page paire"}},
    {5, 1103, 1203, kEnglish},
    {6,
     1103,
     1203,
     {u"En cualquier lugar", u"En la siguiente columna", u"En el siguiente marco", u"En la siguiente página",
      u"En la siguiente página impar", u"En la siguiente página par"}},
    {7,
     1103,
     1203,
     {u"Qualquer lugar", u"Próxima coluna", u"Próximo quadro", u"Próxima página", u"Próxima página ímpar",
      u"Próxima página par"}},
    {8,
     1112,
     1203,
     {u"Valfri plats", u"I nästa kolumn", u"I nästa ram", u"På nästa sida", u"På nästa ojämna sida",
      u"På nästa jämna sida"}},
    {9,
     1112,
     1203,
     {u"Hvor som helst", u"I næste spalte", u"I næste ramme", u"På næste side", u"På næste side med ulige sidetal",
      u"På næste side med lige sidetal"}},
    {10,
     1112,
     1203,
     {u"Op willekeurige plaats", u"In volgende kolom", u"In volgende kader", u"Op volgende pagina",
      u"Op volgende oneven pagina", u"Op volgende even pagina"}},
    {11,
     1103,
     1211,
     {u"Ovunque", u"Nella colonna successiva", u"Nella cornice successiva", u"Nella pagina successiva",
      u"Nella pagina dispari successiva", u"Nella pagina pari successiva"}},
    {12,
     1112,
     1203,
     {u"Hvor som helst", u"I neste spalte", u"I neste ramme", u"På neste side", u"På neste oddetallsside",
      u"På neste partallsside"}},
    {13,
     1103,
     1203,
     {u"Missä tahansa", u"Seuraavalla palstalla", u"Seuraavassa kehyksessä", u"Seuraavalla sivulla",
      u"Seuraavalla parittomalla sivulla", u"Seuraavalla parillisella sivulla"}},
};

// What tells the layouts apart: the root's width and, for the dialog, the Preview box's left
// edge; for the panel content, the right edge of the "&Keep with Next:" label.
inline const std::map<ResourceID, double> kRootWidth = {{1101, 440}, {1103, 531}, {1112, 531},
                                                        {1201, 340}, {1203, 408}, {1211, 408}};
inline const std::map<ResourceID, double> kPreviewLeft = {{1101, 350}, {1103, 429}, {1112, 398}};
inline const std::map<ResourceID, double> kLabelRight = {{1201, 115}, {1203, 195}, {1211, 205}};

}  // namespace tablecases
