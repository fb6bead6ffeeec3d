#pragma once
// The one start-up path. main(), the tests, the benchmarks and the screenshot
// tool all go through these two calls, so what is tested is what users run.

namespace app {

// Settings that must be in place before the application object exists.
void prepareProcess();

// Settings of the application object, made before the first window: names,
// fonts, the fixed light palette and style hints.
void setUpApplication();

} // namespace app
