#!/usr/bin/env python3
"""The scores of a Lighthouse report, the audits that did not pass in full and the
installable-app checks."""

import json
import sys


def main(path: str) -> int:
    report = json.load(open(path))
    print(f"Lighthouse {report['lighthouseVersion']}, {report['configSettings']['formFactor']} "
          f"{report['configSettings']['screenEmulation']['width']}x"
          f"{report['configSettings']['screenEmulation']['height']}, {report['finalDisplayedUrl']}")
    for key, category in report["categories"].items():
        score = category["score"]
        print(f"  {category['title']:16} {'-' if score is None else round(score * 100)}")
        for ref in category["auditRefs"]:
            audit = report["audits"][ref["id"]]
            if ref.get("weight", 0) > 0 and audit["score"] is not None and audit["score"] < 1:
                shown = audit.get("displayValue", "")
                print(f"      {audit['score']:.2f} {audit['title']} {shown}")
    for name in ("first-contentful-paint", "largest-contentful-paint", "total-blocking-time",
                 "cumulative-layout-shift", "speed-index"):
        audit = report["audits"].get(name)
        if audit:
            print(f"  {audit['title']:26} {audit.get('displayValue', '')}")
    installable = report["audits"].get("installable-manifest")
    if installable:
        print(f"  installable: {'yes' if installable['score'] == 1 else 'no'}")
        for item in installable.get("details", {}).get("items", []):
            print(f"      {item.get('reason', item)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
