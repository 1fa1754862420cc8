#pragma once

#include <QCoreApplication>
#include <benchmark/benchmark.h>

// The main function of a benchmark program: the data helpers need a Qt
// application object for the SQLite driver.
#define ZELO_BENCHMARK_MAIN()                                                                                          \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        QCoreApplication app(argc, argv);                                                                              \
        benchmark::Initialize(&argc, argv);                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }
