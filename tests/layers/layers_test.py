#!/usr/bin/env python3
"""The build's rule of layers, on small projects built with cmake/Layers.cmake.

    layers_test.py SOURCE_ROOT CMAKE CXX_COMPILER

Each case writes a project of a few components (a base library, two parts of a host, a
plug-in), configures and builds it, and expects it to build or to fail with the lines that
name the offending include, its component and the target that does not link it.
"""

import json
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SOURCE_ROOT, CMAKE, CXX = sys.argv[1:4]

# The files every case starts from; a case adds or replaces some.
FILES = {
    "base/Base.h": "#pragma once\ninline int Base() { return 1; }\n",
    "base/Base.cpp": '#include "base/Base.h"\n',
    "host/left/Left.h": "#pragma once\nint Left();\n",
    "host/left/Left.cpp": '#include "left/Left.h"\n\n#include <vector>\n\nint Left() { return 2; }\n',
    "host/right/Right.h": "#pragma once\nint Right();\n",
    "host/right/Right.cpp": '#include "right/Right.h"\n\nint Right() { return 3; }\n',
    "plugin/PlugIn.h": "#pragma once\nint PlugIn();\n",
    "plugin/PlugIn.cpp": '#include "plugin/PlugIn.h"\n\nint PlugIn() { return 4; }\n',
    "support/Fixture.h": '#pragma once\n#include "right/Right.h"\n',
    "tests/LeftTest.cpp": '#include "left/Left.h"\n\nint main() { return Left() == 2 ? 0 : 1; }\n',
}

# The components: Left links Base, Right links nothing, the plug-in links Base, the test links Left.
DECLARATIONS = """
add_library(Base STATIC)
target_sources(Base PRIVATE base/Base.cpp)
vx_component(Base PUBLISH . base)
add_library(Left STATIC)
target_sources(Left PRIVATE host/left/Left.cpp)
vx_component(Left PUBLISH host left)
target_link_libraries(Left PRIVATE Base)
add_library(Right STATIC)
target_sources(Right PRIVATE host/right/Right.cpp)
vx_component(Right PUBLISH host right)
add_library(PlugIn STATIC)
target_sources(PlugIn PRIVATE plugin/PlugIn.cpp)
vx_component(PlugIn PUBLISH . plugin)
target_link_libraries(PlugIn PUBLIC Base)
vx_shared_folder(Support PUBLISH . support)
add_executable(left_test)
target_sources(left_test PRIVATE tests/LeftTest.cpp)
vx_component(left_test PRIVATE tests USES Support)
target_link_libraries(left_test PRIVATE Left)
"""


def undeclared(file, line, header, found, component, target):
    spelled = header if header.startswith("<") else f'"{header}"'
    return (f"{file}:{line}: error: #include {spelled} names {found} of component {component}, "
            f"which target {target} does not link")


# name, files added or replaced, CMake lines added, the lines the failed build prints (none: it builds)
CASES = [
    ("a declared include builds", {"host/left/Left.cpp": '#include "base/Base.h"\nint Left() { return Base(); }\n'},
     "", []),
    ("an include of a sibling component that is not linked",
     {"host/left/Left.cpp": '#include "left/Left.h"\n#include "right/Right.h"\nint Left() { return Right(); }\n'},
     "", [undeclared("host/left/Left.cpp", 2, "right/Right.h", "host/right/Right.h", "Right", "Left")]),
    ("a host part that includes a plug-in header",
     {"host/right/Right.cpp": '\n#include "plugin/PlugIn.h"\nint Right() { return PlugIn(); }\n'},
     "", [undeclared("host/right/Right.cpp", 2, "plugin/PlugIn.h", "plugin/PlugIn.h", "PlugIn", "Right")]),
    ("a path that climbs into another component",
     {"host/left/Left.cpp": '#include "../right/Right.h"\nint Left() { return Right(); }\n'},
     "", [undeclared("host/left/Left.cpp", 1, "../right/Right.h", "host/right/Right.h", "Right", "Left")]),
    ("an include in angle brackets", {"host/right/Right.cpp": "#include <base/Base.h>\nint Right() { return Base(); }\n"},
     "", [undeclared("host/right/Right.cpp", 1, "<base/Base.h>", "base/Base.h", "Base", "Right")]),
    ("a header that no source of its component includes",
     {"host/left/Unused.h": '#pragma once\n#include "plugin/PlugIn.h"\n'},
     "", [undeclared("host/left/Unused.h", 2, "plugin/PlugIn.h", "plugin/PlugIn.h", "PlugIn", "Left")]),
    ("a component passed on by a PUBLIC link",
     {"host/right/Right.cpp": '#include "base/Base.h"\nint Right() { return Base(); }\n'},
     "target_link_libraries(Right PRIVATE PlugIn)\n", []),
    ("a component that a PRIVATE link does not pass on",
     {"tests/LeftTest.cpp": '#include "base/Base.h"\nint main() { return Base() == 1 ? 0 : 1; }\n'},
     "", [undeclared("tests/LeftTest.cpp", 1, "base/Base.h", "base/Base.h", "Base", "left_test")]),
    ("a shared header that includes what the target using it does not link",
     {"tests/LeftTest.cpp": '#include "support/Fixture.h"\nint main() { return 0; }\n'},
     "", [undeclared("support/Fixture.h", 2, "right/Right.h", "host/right/Right.h", "Right", "left_test")]),
    ("a shared header whose includes the target links",
     {"tests/LeftTest.cpp": '#include "support/Fixture.h"\nint main() { return Right() == 3 ? 0 : 1; }\n'},
     "target_link_libraries(left_test PRIVATE Right)\n", []),
    ("a source of another component compiled in", {}, "target_sources(Right PRIVATE host/left/Left.cpp)\n",
     ["host/left/Left.cpp: error: target Right compiles this file of component Left; link Left instead"]),
    ("a header of a component this build does not build, compiled out",
     {"extra/Extra.h": "#pragma once\n",
      "host/left/Left.cpp": '#include "left/Left.h"\n#ifdef HAS_EXTRA\n#include "extra/Extra.h"\n#endif\n'
                            "int Left() { return 2; }\n"},
     "vx_absent_component(Extra PUBLISH . extra)\n", []),
    ("a header of no component",
     {"stray/Stray.h": "#pragma once\n", "host/right/Right.cpp": '#include "../../stray/Stray.h"\nint Right() { return 3; }\n'},
     "", ['host/right/Right.cpp:1: error: #include "../../stray/Stray.h" names stray/Stray.h, which belongs to no '
          "component; add it to a component's folders"]),
]


def write_project(folder, files, declarations):
    for path, text in files.items():
        os.makedirs(os.path.join(folder, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(folder, path), "w", encoding="utf-8") as file:
            file.write(text)
    cmake_root = os.path.join(SOURCE_ROOT, "cmake")
    with open(os.path.join(folder, "CMakeLists.txt"), "w", encoding="utf-8") as file:
        file.write(textwrap.dedent(f"""\
            cmake_minimum_required(VERSION 3.25)
            project(LayersFixture LANGUAGES CXX)
            set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
            find_package(Python3 REQUIRED COMPONENTS Interpreter)
            include({cmake_root}/Language.cmake)
            include({cmake_root}/Warnings.cmake)
            include({cmake_root}/Layers.cmake)
            """) + declarations + "vx_check_layers()\n")


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, timeout=120)


class LayersTest(unittest.TestCase):
    def configure(self, files, declarations):
        """Writes and configures a project; returns its folders and the configure step."""
        folder = tempfile.mkdtemp(prefix="layers-")
        self.addCleanup(subprocess.run, ["rm", "-rf", folder])
        source, binary = os.path.join(folder, "source"), os.path.join(folder, "build")
        write_project(source, files, declarations)
        return source, binary, run(CMAKE, "-S", source, "-B", binary, "-G", "Ninja", f"-DCMAKE_CXX_COMPILER={CXX}")

    def build(self, files, declarations):
        """Returns the configure or build step that failed, or the build's, with its output."""
        _, binary, configure = self.configure(files, declarations)
        if configure.returncode != 0:
            return configure
        return run(CMAKE, "--build", binary)

    def test_cases(self):
        for name, files, extra, expected in CASES:
            with self.subTest(name):
                result = self.build({**FILES, **files}, DECLARATIONS + extra)
                output = result.stdout + result.stderr
                if not expected:
                    self.assertEqual(result.returncode, 0, output)
                    continue
                self.assertNotEqual(result.returncode, 0, output)
                faults = [line for line in output.splitlines() if ": error: " in line]
                self.assertEqual(faults, expected, output)

    def test_fixed_include_builds_again(self):
        """The check runs again when a file changes, and passes once the include is declared."""
        files = {**FILES, "host/left/Left.cpp": '#include "right/Right.h"\nint Left() { return Right(); }\n'}
        source, binary, configure = self.configure(files, DECLARATIONS)
        self.assertEqual(configure.returncode, 0, configure.stderr)
        self.assertNotEqual(run(CMAKE, "--build", binary).returncode, 0)
        write_project(source, {}, DECLARATIONS + "target_link_libraries(Left PRIVATE Right)\n")
        rebuilt = run(CMAKE, "--build", binary)
        self.assertEqual(rebuilt.returncode, 0, rebuilt.stdout + rebuilt.stderr)

    def test_include_folders_outside_components_are_refused(self):
        """An include folder of the source tree given by hand would let a target see past its links."""
        result = self.build(FILES, DECLARATIONS + "target_include_directories(Left PRIVATE host)\n")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("Target Left adds the include folder", result.stderr)
        self.assertIn("/source/host", result.stderr)

    def test_compiler_sees_only_linked_components(self):
        """Without the check, the compiler itself does not find a sibling's header."""
        files = {**FILES, "host/left/Left.cpp": '#include "right/Right.h"\nint Left() { return Right(); }\n'}
        _, binary, configure = self.configure(files, DECLARATIONS)
        self.assertEqual(configure.returncode, 0, configure.stderr)
        with open(os.path.join(binary, "compile_commands.json"), encoding="utf-8") as commands:
            left = next(entry for entry in json.load(commands) if entry["file"].endswith("Left.cpp"))
        compiled = subprocess.run(left["command"], shell=True, cwd=left["directory"], capture_output=True, text=True)
        self.assertNotEqual(compiled.returncode, 0)
        self.assertRegex(compiled.stderr, r"right/Right\.h'?:? (No such file|file not found)")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
