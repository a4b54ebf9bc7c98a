#!/usr/bin/env node
// Prints the reference table of the Moon as people read it (sky_reference_table.inc): heights
// and azimuths seen from places, the phase, the next principal phases and lunar eclipses,
// 1990-2040.
//
// Run by hand, never by the build or the tests, with the npm package astronomy-engine
// installed outside the repository:
//
//   npm install --prefix /tmp/eclipse-ref astronomy-engine@2.1.19
//   NODE_PATH=/tmp/eclipse-ref/node_modules node tests/ephemeris/make_sky_reference.js \
//       > tests/ephemeris/sky_reference_table.inc
//
// Every figure is astronomy-engine's, or this script's own arithmetic on its places; none of
// it comes from the program. Instants are UT (astronomy-engine's Delta T model), as Unix
// seconds.
//   - Heights and azimuths: Equator(body, time, observer at sea level, of date, with
//     aberration) then Horizon(): topocentric, the azimuth from the north through the east;
//     the apparent height with its "normal" refraction (Saemundsson's formula for 10 degC and
//     1010 hPa), the geometric one without. The Moon's distance from the observer, km.
//   - Lit fraction: Illumination(Moon).phase_fraction, as the Earth's centre sees it.
//   - Principal phases: SearchMoonQuarter / NextMoonQuarter. The age: days since the last
//     new moon at or before the instant. The phase name of the local date (the place's zone):
//     a principal phase's name on the local date that holds its instant, else the crescent or
//     gibbous Moon after the last one before that date.
//   - Lunar eclipses: Danjon's shadow on astronomy-engine's places (as
//     make_eclipse_reference.js: the Earth's equatorial radius 6378.14 km enlarged by 1/85 on
//     a flattened Earth, the Moon's radius 1737.4 km, the Sun's 959.63" and 8.794" at 1 au),
//     its greatest eclipse and contacts by golden-section search and bisection, for every
//     eclipse astronomy-engine's search finds (its larger shadow finds them all) that
//     Danjon's shadow also reaches. Seen from a place: "yes" when the Moon's upper limb stands
//     above the horizon (apparent height + semi-diameter > 0) at the greatest eclipse,
//     "partly" when it does at some minute of the umbral phase (U1 to U4; the penumbral phase
//     P1 to P4 for a penumbral eclipse), else "no".
// The next eclipse of a case is the first whose greatest eclipse comes at or after the start
// of the case's local date.

"use strict";
const Astronomy = require("astronomy-engine");

const KM_PER_AU = Astronomy.KM_PER_AU;
const MOON_RADIUS_KM = 1737.4;
const DEG = 180 / Math.PI;
const SECONDS_PER_DAY = 86400;

// Name, latitude, longitude, zone (hours east): 70 S to 78 N, the date line from both sides,
// half- and quarter-hour zones.
const PLACES = [
    ["Moscow", 55.75, 37.62, 3],
    ["New Delhi", 28.61, 77.21, 5.5],
    ["Kathmandu", 27.7, 85.3, 5.75],
    ["Longyearbyen", 78.22, 15.65, 1],
    ["Queen Maud Land", -70.0, 11.8, 0],
    ["Suva", -18.14, 178.44, 12],
    ["Taveuni", -16.8, 179.99, 12],
    ["Apia", -13.83, -171.76, 13],
    ["Honolulu", 21.31, -157.86, -10],
    ["Quito", -0.18, -78.47, -5],
    ["Sydney", -33.87, 151.21, 10],
    ["New York", 40.71, -74.01, -5],
    ["Reykjavik", 64.15, -21.94, 0],
    ["Punta Arenas", -53.16, -70.91, -3],
];

const FIRST = Date.UTC(1990, 0, 1) / 1000;
const LAST = Date.UTC(2041, 0, 1) / 1000;

// A small seeded generator (mulberry32), so the table comes out the same every run.
function random32(seed) {
    let a = seed >>> 0;
    return function () {
        a = (a + 0x6d2b79f5) >>> 0;
        let t = a;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

function timeAt(seconds) {
    return Astronomy.MakeTime(new Date(seconds * 1000));
}

function secondsOf(time) {
    return time.date.getTime() / 1000;
}

// Danjon's shadow, its least distance and its contacts: make_eclipse_reference.js's own.
const { shadow, leastDistance, crossing, kindOf } = require("./make_eclipse_reference.js");

// UT seconds of a TT day number (astronomy-engine's Delta T at that instant).
function utSecondsOfTt(tt) {
    return secondsOf(Astronomy.AstroTime.FromTerrestrialTime(tt));
}

// Every eclipse Danjon's shadow reaches, from astronomy-engine's search, with its greatest
// eclipse and the contacts of its eclipse phase, UT seconds.
function eclipses(fromSeconds, toSeconds) {
    const list = [];
    let e = Astronomy.SearchLunarEclipse(new Date(fromSeconds * 1000));
    while (secondsOf(e.peak) < toSeconds) {
        const greatest = leastDistance(e.peak.tt - 0.1, e.peak.tt + 0.1);
        const g = shadow(greatest);
        const kind = kindOf(g.umbral, g.penumbral);
        if (kind !== "LunarEclipseNone") {
            const field = g.umbral > 0 ? "umbral" : "penumbral";
            const begin = crossing(greatest - 0.25, greatest, (t) => shadow(t)[field], 0);
            const end = crossing(greatest, greatest + 0.25, (t) => shadow(t)[field], 0);
            list.push({
                kind,
                greatest: utSecondsOfTt(greatest),
                umbral: g.umbral,
                penumbral: g.penumbral,
                begin: utSecondsOfTt(begin),
                end: utSecondsOfTt(end),
            });
        }
        e = Astronomy.NextLunarEclipse(e.peak);
    }
    return list;
}

// ---- The sky from a place ----

function observerOf(place) {
    return new Astronomy.Observer(place[1], place[2], 0);
}

function skyOf(body, time, observer) {
    const eq = Astronomy.Equator(body, time, observer, true, true);
    const refracted = Astronomy.Horizon(time, observer, eq.ra, eq.dec, "normal");
    const geometric = Astronomy.Horizon(time, observer, eq.ra, eq.dec, null);
    return {
        altitude: geometric.altitude,
        apparent: refracted.altitude,
        azimuth: refracted.azimuth,
        distanceKm: eq.dist * KM_PER_AU,
    };
}

function moonUp(seconds, observer) {
    const moon = skyOf(Astronomy.Body.Moon, timeAt(seconds), observer);
    return moon.apparent + Math.asin(MOON_RADIUS_KM / moon.distanceKm) * DEG > 0;
}

function visibility(eclipse, observer) {
    if (moonUp(eclipse.greatest, observer)) return "EclipseVisible";
    for (let s = eclipse.begin; s <= eclipse.end; s += 60) {
        if (moonUp(s, observer)) return "EclipsePartlyVisible";
    }
    return moonUp(eclipse.end, observer) ? "EclipsePartlyVisible" : "EclipseNotVisible";
}

// ---- Phases ----

const QUARTERS = [];
function quarters() {
    let q = Astronomy.SearchMoonQuarter(new Date((FIRST - 40 * SECONDS_PER_DAY) * 1000));
    while (secondsOf(q.time) < LAST + 70 * SECONDS_PER_DAY) {
        QUARTERS.push({ quarter: q.quarter, seconds: secondsOf(q.time) });
        q = Astronomy.NextMoonQuarter(q);
    }
}

const PRINCIPAL = ["PhaseNew", "PhaseFirstQuarter", "PhaseFull", "PhaseLastQuarter"];
const BETWEEN = ["PhaseWaxingCrescent", "PhaseWaxingGibbous", "PhaseWaningGibbous", "PhaseWaningCrescent"];

function phaseOf(seconds, zone) {
    // The local date's start in UT.
    const local = seconds + zone * 3600;
    const dateStart = Math.floor(local / SECONDS_PER_DAY) * SECONDS_PER_DAY - zone * 3600;
    let name = null;
    let lastBefore = null;
    for (const q of QUARTERS) {
        if (q.seconds >= dateStart && q.seconds < dateStart + SECONDS_PER_DAY) name = PRINCIPAL[q.quarter];
        if (q.seconds < dateStart) lastBefore = q;
    }
    if (name === null) name = BETWEEN[lastBefore.quarter];
    const next = [null, null, null, null];
    let lastNew = null;
    for (const q of QUARTERS) {
        if (q.seconds > seconds && next[q.quarter] === null) next[q.quarter] = q.seconds;
        if (q.quarter === 0 && q.seconds <= seconds) lastNew = q.seconds;
    }
    return { name, next, age: (seconds - lastNew) / SECONDS_PER_DAY, dateStart };
}

// ---- Cases ----

function fixed(x, digits) {
    return x.toFixed(digits);
}

function caseRow(placeIndex, seconds, allEclipses) {
    const place = PLACES[placeIndex];
    const observer = observerOf(place);
    const time = timeAt(seconds);
    const moon = skyOf(Astronomy.Body.Moon, time, observer);
    const sun = skyOf(Astronomy.Body.Sun, time, observer);
    const lit = Astronomy.Illumination(Astronomy.Body.Moon, time).phase_fraction;
    const phase = phaseOf(seconds, place[3]);
    const eclipse = allEclipses.find((e) => e.greatest >= phase.dateStart);
    return (
        `{${placeIndex}, ${seconds}, ${fixed(moon.altitude, 6)}, ${fixed(moon.apparent, 6)}, ` +
        `${fixed(moon.azimuth, 6)}, ${fixed(moon.distanceKm, 2)}, ${fixed(sun.altitude, 6)}, ` +
        `${fixed(sun.apparent, 6)}, ${fixed(sun.azimuth, 6)}, ${fixed(lit, 6)}, ${fixed(phase.age, 6)}, ` +
        `${phase.name}, {${phase.next.map((s) => fixed(s, 1)).join(", ")}}, ` +
        `${fixed(eclipse.greatest, 1)}, ${eclipse.kind}, ${fixed(eclipse.umbral, 5)}, ` +
        `${visibility(eclipse, observer)}},`
    );
}

function main() {
    quarters();
    const allEclipses = eclipses(FIRST - 200 * SECONDS_PER_DAY, LAST + 400 * SECONDS_PER_DAY);
    const random = random32(0x5ee1e);
    const rows = [];
    PLACES.forEach((place, index) => {
        const observer = observerOf(place);
        const instants = [];
        // Instants spread over the years, and instants with the Moon or the Sun low: within a
        // few degrees of the horizon, where refraction and the limits change.
        for (let i = 0; i < 24; ++i) instants.push(Math.round(FIRST + random() * (LAST - FIRST)));
        for (const body of [Astronomy.Body.Moon, Astronomy.Body.Moon, Astronomy.Body.Sun]) {
            for (let i = 0; i < 3; ++i) {
                const start = FIRST + random() * (LAST - FIRST - 40 * SECONDS_PER_DAY);
                const altitude = -0.8 + random() * 5.6;
                const direction = random() < 0.5 ? +1 : -1;
                const found = Astronomy.SearchAltitude(body, observer, direction, new Date(start * 1000), 40, altitude);
                if (found !== null) instants.push(Math.round(secondsOf(found)));
            }
        }
        for (const s of instants) rows.push(caseRow(index, s, allEclipses));
    });

    const eclipseRows = [];
    for (const e of eclipses(FIRST, LAST)) {
        const seen = PLACES.map((p) => visibility(e, observerOf(p)));
        eclipseRows.push(
            `{${fixed(e.greatest, 1)}, ${e.kind}, ${fixed(e.umbral, 5)}, ${fixed(e.penumbral, 5)}, ` +
            `{${seen.join(", ")}}},  // ${new Date(e.greatest * 1000).toISOString().replace(/\.\d+Z$/, "Z")}`);
    }

    const path = require("path");
    const packageFile = path.join(path.dirname(require.resolve("astronomy-engine")), "package.json");
    const version = JSON.parse(require("fs").readFileSync(packageFile, "utf8")).version;
    console.log("// The Moon as people read it, 1990-2040, printed by make_sky_reference.js");
    console.log(`// (astronomy-engine ${version}). Do not edit: run the script again.`);
    console.log("#ifdef SKY_PLACES");
    console.log("// Name, latitude, longitude, zone (hours east).");
    for (const p of PLACES) console.log(`{"${p[0]}", ${p[1]}, ${p[2]}, ${p[3]}},`);
    console.log("#endif");
    console.log("#ifdef SKY_CASES");
    console.log("// Place, instant (Unix seconds, UT); the Moon's geometric and apparent height, azimuth");
    console.log("// from the north and distance from the place (km); the same for the Sun (no distance);");
    console.log("// the lit fraction; the age (days); the local date's phase name; the next new moon,");
    console.log("// first quarter, full moon and last quarter (Unix seconds); the next eclipse's greatest");
    console.log("// eclipse (Unix seconds), kind, umbral magnitude and visibility from the place.");
    for (const row of rows) console.log(row);
    console.log("#endif");
    console.log("#ifdef SKY_QUARTERS");
    console.log("// Every principal phase 1990-2040: phase (0 new, 1 first quarter, 2 full, 3 last");
    console.log("// quarter), instant (Unix seconds, UT).");
    for (const q of QUARTERS) {
        if (q.seconds >= FIRST && q.seconds < LAST) console.log(`{${q.quarter}, ${fixed(q.seconds, 1)}},`);
    }
    console.log("#endif");
    console.log("#ifdef SKY_ECLIPSES");
    console.log("// Every lunar eclipse 1990-2040: greatest eclipse (Unix seconds, UT), kind, umbral and");
    console.log("// penumbral magnitudes, visibility from each place in SKY_PLACES' order.");
    for (const row of eclipseRows) console.log(row);
    console.log("#endif");
}

main();
