#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName("Tavrolan: Hero Clix");
  QMainWindow window;
  window.setWindowTitle("Tavrolan: HeroClix 3.18");
  window.resize(1000, 700);
  window.show();
  return app.exec();
}
