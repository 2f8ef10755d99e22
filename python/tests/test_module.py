"""The module's own description: its names and widths, version, docstrings and type stubs."""
import ast
import inspect
import os

import pytest

import vxprotocols
from conftest import EXPORTS, WRITING, module_function, width


def test_names_lists_every_export_with_its_documented_width():
    assert vxprotocols.names() == {name: bits for name, (bits, _) in EXPORTS.items()}


def test_version_is_the_projects():
    assert vxprotocols.__version__ == os.environ["VX_PROJECT_VERSION"]


@pytest.mark.parametrize("name", EXPORTS)
def test_results_are_ints_of_exactly_the_documented_bits(rng, name):
    length = 8 if name == "AdvancedSwitchingHeaderCRC" else 64
    bits_seen = 0
    for _ in range(200):
        result = module_function(name)(bytearray(rng.randbytes(length)))
        assert type(result) is int and 0 <= result < (1 << width(name))
        bits_seen |= result
    # Over 200 random frames every bit of a checksum shows up.
    assert bits_seen == (1 << width(name)) - 1


@pytest.mark.parametrize("name", EXPORTS)
def test_docstrings_tell_frame_width_and_limits(name):
    doc = module_function(name).__doc__
    assert inspect.signature(module_function(name)) == inspect.Signature(
        [inspect.Parameter("frame", inspect.Parameter.POSITIONAL_ONLY)]
    )
    assert ("Result: always 0." if width(name) == 0 else f"Result: an int of {width(name)} bits.") in doc
    assert ("Frame: a writable bytes-like object" if name in WRITING else "Frame: any bytes-like object") in doc
    assert "Frames over 4 GiB raise OverflowError." in doc


@pytest.mark.parametrize(
    "name, limit",
    [
        ("AdvancedSwitchingHeaderCRC", "a length other than 8 gives 0"),
        ("SASCRC32", "not a multiple of 4 gives 0"),
        ("InfinibandGlobalICRC32", "below 16 gives 0 and leaves the frame unchanged"),
        ("CANCRC15", "above 65535 gives 0"),
    ],
)
def test_docstrings_name_the_limits(name, limit):
    assert "Limits: " in module_function(name).__doc__
    assert limit in module_function(name).__doc__


def test_type_stubs_declare_every_function_with_its_frame_kind():
    with open(os.environ["VX_PYTHON_STUBS"], encoding="utf-8") as stubs:
        tree = ast.parse(stubs.read())
    functions = {node.name: node for node in tree.body if isinstance(node, ast.FunctionDef)}
    assert set(functions) == set(EXPORTS) | {"names"}
    for name in EXPORTS:
        (argument,) = functions[name].args.posonlyargs
        assert ast.unparse(argument.annotation) == ("WritableFrame" if name in WRITING else "Frame"), name
        assert ast.unparse(functions[name].returns) == "int"
    assert any(isinstance(node, ast.AnnAssign) and node.target.id == "__version__" for node in tree.body)
