#pragma once

#include <QString>

// Helpers shared by the tests.
namespace TestEnv {

// Folder of the generated audio fixtures (KRV_FIXTURES), ending in "/". Skips the test
// when it is not set.
QString fixturesDir();
// A fixture file's full path.
QString fixture(const QString& name);
// The build folder (KRV_BINARY_DIR), ending in "/".
QString binaryDir();
// Writes bytes to path, making the folders on the way. True on success.
bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

}  // namespace TestEnv
