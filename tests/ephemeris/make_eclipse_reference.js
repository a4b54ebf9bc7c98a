#!/usr/bin/env node
// Prints the reference table of lunar eclipses 1950-2050 (eclipse_reference_table.inc).
//
// Run by hand, never by the build or the tests, with the npm package astronomy-engine
// installed outside the repository:
//
//   npm install --prefix /tmp/eclipse-ref astronomy-engine@2.1.19
//   NODE_PATH=/tmp/eclipse-ref/node_modules node tests/ephemeris/make_eclipse_reference.js \
//       > tests/ephemeris/eclipse_reference_table.inc
//
// Every eclipse that astronomy-engine's SearchLunarEclipse / NextLunarEclipse find with
// greatest eclipse in 1950-2050 gives one row. astronomy-engine widens the Earth by an
// 88 km atmosphere (radius 6459 km) and reports the obscured area, not the magnitude; so
// the row's own figures are Danjon's shadow (the Earth's equatorial radius 6378.14 km
// enlarged by 1/85 on a flattened Earth: 1.01 times the Moon's parallax) evaluated here
// on astronomy-engine's places:
//   - the Moon: GeoMoon (geometric, geocentric); the Sun: GeoVector(Sun, aberration on),
//     the direction sunlight arrives from at the Earth, so the shadow axis is its opposite;
//   - Moon's parallax asin(6378.14 km / distance), its semi-diameter asin(1737.4 km /
//     distance), the Sun's semi-diameter 959.63" / R and parallax 8.794" / R (R in au);
//   - umbra 1.01 pi_M - s_S + pi_S, penumbra 1.01 pi_M + s_S + pi_S; magnitudes
//     (radius + s_M - distance from the axis) / (2 s_M);
//   - greatest eclipse: the least distance from the axis (golden-section search); the
//     contacts: where the penumbral magnitude crosses 0 (P1, P4) and the umbral one crosses
//     0 (U1, U4) and 1 (U2, U3), by bisection to 0.01 s.
// All of it is this script's own arithmetic on astronomy-engine's vectors; none of it
// comes from the program. Instants are Terrestrial Time, as day numbers from
// 2000-01-01 12:00 TT: the program's ephemeris has no Delta T, its day number runs the
// theories as TT, so these are the instants it should find. Delta T (astronomy-engine's
// model) is given per row to turn them into UT.
// For comparison each row also carries astronomy-engine's own kind, peak (TT) and
// semi-durations (minutes) for its larger shadow.

"use strict";
const Astronomy = require("astronomy-engine");

const KM_PER_AU = Astronomy.KM_PER_AU;
const EARTH_EQUATORIAL_KM = 6378.14;
const MOON_RADIUS_KM = 1737.4;
const DANJON = 1.01;
const ARCSEC = Math.PI / (180 * 3600);
const SECONDS_PER_DAY = 86400;

function timeAtTt(tt) {
    return Astronomy.AstroTime.FromTerrestrialTime(tt);
}

function angleBetween(a, b) {
    const dot = a.x * b.x + a.y * b.y + a.z * b.z;
    const cx = a.y * b.z - a.z * b.y;
    const cy = a.z * b.x - a.x * b.z;
    const cz = a.x * b.y - a.y * b.x;
    return Math.atan2(Math.hypot(cx, cy, cz), dot);
}

// Danjon's shadow at a TT instant; angles in radians.
function shadow(tt) {
    const time = timeAtTt(tt);
    const moon = Astronomy.GeoMoon(time);
    const sun = Astronomy.GeoVector(Astronomy.Body.Sun, time, true);
    const antiSun = { x: -sun.x, y: -sun.y, z: -sun.z };
    const moonKm = moon.Length() * KM_PER_AU;
    const sunAu = sun.Length();
    const moonParallax = Math.asin(EARTH_EQUATORIAL_KM / moonKm);
    const moonRadius = Math.asin(MOON_RADIUS_KM / moonKm);
    const sunRadius = (959.63 / sunAu) * ARCSEC;
    const sunParallax = (8.794 / sunAu) * ARCSEC;
    const umbra = DANJON * moonParallax - sunRadius + sunParallax;
    const penumbra = DANJON * moonParallax + sunRadius + sunParallax;
    const distance = angleBetween(moon, antiSun);
    return {
        distance,
        umbral: (umbra + moonRadius - distance) / (2 * moonRadius),
        penumbral: (penumbra + moonRadius - distance) / (2 * moonRadius),
    };
}

function leastDistance(a, b) {
    const g = (Math.sqrt(5) - 1) / 2;
    let c = b - g * (b - a);
    let d = a + g * (b - a);
    let fc = shadow(c).distance;
    let fd = shadow(d).distance;
    while (b - a > 1e-8) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - g * (b - a);
            fc = shadow(c).distance;
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + g * (b - a);
            fd = shadow(d).distance;
        }
    }
    return (a + b) / 2;
}

// The instant in [a, b] where value(t) - level changes sign (it does at most once there).
function crossing(a, b, value, level) {
    let fa = value(a) - level;
    while (b - a > 0.01 / SECONDS_PER_DAY) {
        const m = (a + b) / 2;
        const fm = value(m) - level;
        if ((fm < 0) === (fa < 0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return (a + b) / 2;
}

function kindOf(umbral, penumbral) {
    if (umbral >= 1) return "LunarEclipseTotal";
    if (umbral > 0) return "LunarEclipsePartial";
    if (penumbral > 0) return "LunarEclipsePenumbral";
    return "LunarEclipseNone";
}

function ownKind(kind) {
    return { penumbral: "LunarEclipsePenumbral", partial: "LunarEclipsePartial", total: "LunarEclipseTotal" }[kind];
}

function utText(time) {
    return time.date.toISOString().replace(/\.\d+Z$/, "Z");
}

function main() {
    const rows = [];
    let eclipse = Astronomy.SearchLunarEclipse(new Date(Date.UTC(1950, 0, 1)));
    const end = new Date(Date.UTC(2051, 0, 1));
    while (eclipse.peak.date < end) {
        const greatest = leastDistance(eclipse.peak.tt - 0.1, eclipse.peak.tt + 0.1);
        const g = shadow(greatest);
        const contact = (level, field, before) =>
            before ? crossing(greatest - 0.25, greatest, (t) => shadow(t)[field], level)
                   : crossing(greatest, greatest + 0.25, (t) => shadow(t)[field], level);
        const none = greatest;
        const p1 = g.penumbral > 0 ? contact(0, "penumbral", true) : none;
        const p4 = g.penumbral > 0 ? contact(0, "penumbral", false) : none;
        const u1 = g.umbral > 0 ? contact(0, "umbral", true) : none;
        const u4 = g.umbral > 0 ? contact(0, "umbral", false) : none;
        const u2 = g.umbral >= 1 ? contact(1, "umbral", true) : none;
        const u3 = g.umbral >= 1 ? contact(1, "umbral", false) : none;
        const deltaT = (eclipse.peak.tt - eclipse.peak.ut) * SECONDS_PER_DAY;
        rows.push(
            `{${kindOf(g.umbral, g.penumbral)}, ${greatest.toFixed(7)}, ${g.umbral.toFixed(5)}, ` +
            `${g.penumbral.toFixed(5)}, ${[p1, u1, u2, u3, u4, p4].map((t) => t.toFixed(7)).join(", ")}, ` +
            `${deltaT.toFixed(1)}, ${ownKind(eclipse.kind)}, ${eclipse.peak.tt.toFixed(7)}, ` +
            `${eclipse.sd_penum.toFixed(2)}, ${eclipse.sd_partial.toFixed(2)}, ${eclipse.sd_total.toFixed(2)}},` +
            `  // ${utText(eclipse.peak)}`);
        eclipse = Astronomy.NextLunarEclipse(eclipse.peak);
    }
    const path = require("path");
    const packageFile = path.join(path.dirname(require.resolve("astronomy-engine")), "package.json");
    const version = JSON.parse(require("fs").readFileSync(packageFile, "utf8")).version;
    console.log("// Lunar eclipses 1950-2050, printed by make_eclipse_reference.js (astronomy-engine");
    console.log(`// ${version}). Do not edit: run the script again. Danjon's shadow on astronomy-engine's`);
    console.log("// places: kind, greatest eclipse (TT day number), umbral and penumbral magnitudes");
    console.log("// there, contacts P1, U1, U2, U3, U4, P4 (TT day numbers; the greatest eclipse's");
    console.log("// instant for a phase the eclipse does not reach), Delta T (s); astronomy-engine's own");
    console.log("// kind for its 6459 km shadow, its peak (TT day number) and semi-durations of the");
    console.log("// penumbral, partial and total phases (minutes). The comment: the peak in UT.");
    for (const row of rows) console.log(row);
}

// Run as a script it prints the table; make_sky_reference.js takes its shadow from here.
if (require.main === module) main();
module.exports = { shadow, leastDistance, crossing, kindOf };
