#!/usr/bin/env python3
"""Checks the application manifest a built program carries (resource 1 of type
RT_MANIFEST): per-monitor DPI awareness v2 with the older dpiAware setting, common
controls 6, Windows 7 to 11 as supported systems, and the execution level.

usage: check_manifest.py PROGRAM.exe EXECUTION_LEVEL
"""
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'installer'))
from check_setup_resources import resources  # noqa: E402

RT_MANIFEST = 24
ASM_V1 = '{urn:schemas-microsoft-com:asm.v1}'
ASM_V3 = '{urn:schemas-microsoft-com:asm.v3}'
COMPATIBILITY = '{urn:schemas-microsoft-com:compatibility.v1}'
SETTINGS_2005 = '{http://schemas.microsoft.com/SMI/2005/WindowsSettings}'
SETTINGS_2016 = '{http://schemas.microsoft.com/SMI/2016/WindowsSettings}'
SYSTEMS = {
    'Windows 7': '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}',
    'Windows 8': '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}',
    'Windows 8.1': '{1f676c76-80e1-4239-95bb-83d0f6d0da78}',
    'Windows 10 and 11': '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}',
}


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, level = sys.argv[1], sys.argv[2]
    failures = []

    def expect(ok, what):
        print(('ok: ' if ok else 'FAIL: ') + '%s: %s' % (os.path.basename(program), what))
        if not ok:
            failures.append(what)

    found = resources(program).get(RT_MANIFEST, {})
    expect(list(found) == [1], 'one manifest, resource 1')
    data = next(iter(found.get(1, {0: b''}).values()))
    try:
        root = ET.fromstring(data)
    except ET.ParseError as error:
        expect(False, 'the manifest is well-formed XML (%s)' % error)
        return 1

    settings = root.find('%sapplication/%swindowsSettings' % (ASM_V3, ASM_V3))
    awareness = settings.find(SETTINGS_2016 + 'dpiAwareness') if settings is not None else None
    first = awareness.text.split(',')[0].strip().lower() if awareness is not None and awareness.text else ''
    expect(first == 'permonitorv2', 'per-monitor DPI awareness v2 first (%r)' % first)
    aware = settings.find(SETTINGS_2005 + 'dpiAware') if settings is not None else None
    aware_text = (aware.text or '').strip().lower() if aware is not None else ''
    expect(aware_text == 'true/pm', 'dpiAware true/pm for earlier systems (%r)' % aware_text)

    controls = [identity.attrib for identity in root.iter(ASM_V1 + 'assemblyIdentity')
                if identity.attrib.get('name') == 'Microsoft.Windows.Common-Controls']
    expect(len(controls) == 1 and controls[0].get('version') == '6.0.0.0'
           and controls[0].get('publicKeyToken') == '6595b64144ccf1df'
           and root.find('%sdependency/%sdependentAssembly' % (ASM_V1, ASM_V1)) is not None,
           'depends on common controls 6.0.0.0')

    supported = {element.attrib.get('Id', '').lower()
                 for element in root.iter(COMPATIBILITY + 'supportedOS')}
    for system, guid in SYSTEMS.items():
        expect(guid in supported, 'supportedOS %s' % system)

    levels = [element.attrib.get('level') for element in root.iter(ASM_V3 + 'requestedExecutionLevel')]
    expect(levels == [level], 'execution level %s (%s)' % (level, levels))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
