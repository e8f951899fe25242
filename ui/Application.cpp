#include "Application.h"

#include <QApplication>
#include <QWidget>

namespace ui {

int runApplication(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("节拍星"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("欢迎您使用查询软件V3.32"));
    window.setFixedSize(685, 469);
    window.show();
    return app.exec();
}

}  // namespace ui
