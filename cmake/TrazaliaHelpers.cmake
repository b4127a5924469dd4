# One place that knows how a layer folder, a test or a benchmark is declared.

# Adds every listed subfolder that has a CMakeLists.txt, so a layer joins the
# build by existing.
function(trazalia_add_layers)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# trazalia_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l])
# A GoogleTest executable registered with CTest, one CTest test per case.
function(trazalia_add_test name)
  # RESOURCE_LOCK: a name the tests hold while they run, one test at a time.
  cmake_parse_arguments(T "" "RESOURCE_LOCK" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TRAZALIA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TRAZALIA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  if(T_RESOURCE_LOCK)
    # An empty LABELS vanishes from the generated call: it goes last.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                         PROPERTIES RESOURCE_LOCK ${T_RESOURCE_LOCK} LABELS "${T_LABELS}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# trazalia_add_benchmark(NAME SOURCES a.cpp LIBS lib1)
function(trazalia_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# trazalia_add_qt_test(NAME SOURCES a.cpp LIBS lib1 [LABELS l])
# A GoogleTest executable that drives Qt widgets: its main builds a
# QApplication on the offscreen platform, so no display is needed.
function(trazalia_add_qt_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/app/MainPruebasQt.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Widgets Qt6::Test GTest::gmock GTest::gtest)
  target_compile_definitions(${name} PRIVATE
    TRAZALIA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TRAZALIA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
