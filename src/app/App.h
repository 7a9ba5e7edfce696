#pragma once

#include <QApplication>

// The application object; it adds nothing to the platform's.
class App : public QApplication
{
    Q_OBJECT

public:
    using QApplication::QApplication;
};
