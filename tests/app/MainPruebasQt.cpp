// The main of the widget tests: one QApplication for the whole run, on the
// offscreen platform unless another is asked for, with a configuration folder
// of its own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Each test starts with no remembered window sizes, as on a first run.
class CSinGeometrias : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        QSettings("trazalia", "ventanas").clear();
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows' remembered sizes go to a folder of this run, not the user's.
    QTemporaryDir configuracion(QDir::tempPath() + "/trazalia-config-XXXXXX");
    qputenv("XDG_CONFIG_HOME", configuracion.path().toLocal8Bit());
    QApplication aplicacion(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CSinGeometrias);
    return RUN_ALL_TESTS();
}
