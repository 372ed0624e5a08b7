#pragma once

class QApplication;
class QString;

// Gives the application its look and language before the main window is
// built: the palette with the program's highlight colour, the program's and
// the toolkit's Russian catalogues for a Russian locale name (for example
// "ru_RU"; other locales keep the English texts without a message), the
// Fusion style and the window icon. The translators belong to the
// application object.
void startTerev(QApplication& app, const QString& localeName);
