#!/usr/bin/env node
// Prints the reference table of the Moon's and the Sun's geocentric places for the eclipse
// module's own lunar and solar theories (precise_position_reference_table.inc).
//
// Run by hand, never by the build or the tests, with the npm package astronomy-engine
// installed outside the repository:
//
//   npm install --prefix /tmp/eclipse-ref astronomy-engine@2.1.19
//   NODE_PATH=/tmp/eclipse-ref/node_modules node tests/ephemeris/make_position_reference.js \
//       > tests/ephemeris/precise_position_reference_table.inc
//
// An optional argument N prints N instants evenly spread over 1950-2050 instead of the
// table's own instants (for measuring the theories over many instants outside the tests).
//
// Places are on the mean ecliptic and equinox of date, as the program's theories give them:
// astronomy-engine's vectors (J2000 mean equator) are turned to the true ecliptic of date
// (Rotation_EQJ_ECT) and the nutation in longitude (e_tilt's dpsi) is taken off the
// longitude; the latitude is the same on both, the ecliptic being one plane.
//   - the Moon: GeoMoon, geometric and geocentric; longitude and latitude in degrees and the
//     distance in km;
//   - the Sun: GeoVector(Sun, aberration on), the direction sunlight arrives from at the
//     Earth (the apparent place without nutation); longitude and latitude in degrees, the
//     distance in au.
// Instants are Terrestrial Time, as day numbers from 2000-01-01 12:00 TT (the program's
// day numbers run the theories as TT).

"use strict";
const Astronomy = require("astronomy-engine");

const KM_PER_AU = Astronomy.KM_PER_AU;

function timeAtTt(tt) {
    return Astronomy.AstroTime.FromTerrestrialTime(tt);
}

// Longitude (degrees, [0, 360)), latitude (degrees) and length of an EQJ vector on the
// mean ecliptic and equinox of date.
function meanEclipticOfDate(vector, time) {
    const v = Astronomy.RotateVector(Astronomy.Rotation_EQJ_ECT(time), vector);
    const dpsi = Astronomy.e_tilt(time).dpsi / 3600;
    let longitude = (Math.atan2(v.y, v.x) * 180) / Math.PI - dpsi;
    longitude = ((longitude % 360) + 360) % 360;
    const latitude = (Math.atan2(v.z, Math.hypot(v.x, v.y)) * 180) / Math.PI;
    return { longitude, latitude, length: v.Length() };
}

function row(tt) {
    const time = timeAtTt(tt);
    const moon = meanEclipticOfDate(Astronomy.GeoMoon(time), time);
    const sun = meanEclipticOfDate(Astronomy.GeoVector(Astronomy.Body.Sun, time, true), time);
    return (
        `{${tt.toFixed(6)}, ${moon.longitude.toFixed(8)}, ${moon.latitude.toFixed(8)}, ` +
        `${(moon.length * KM_PER_AU).toFixed(3)}, ${sun.longitude.toFixed(8)}, ${sun.latitude.toFixed(8)}, ` +
        `${sun.length.toFixed(9)}},`
    );
}

// The table's instants: 48 spread over 1950-2050 at a step that walks through the Moon's
// and the Sun's arguments (not a whole number of months or years), and the greatest
// instants of six eclipses of eclipse_reference_table.inc (1950-04-02, 2000-01-21,
// 2022-11-08, 2025-09-07, 2027-07-18, 2046-07-18), where the eclipses use the theories.
function tableInstants() {
    const instants = [];
    const first = -18262.5 + 13.37;  // 1950-01-14
    for (let i = 0; i < 48; ++i) instants.push(first + i * 776.853);
    for (const tt of [-18170.6357468, 19.697591, 8346.9585769, 9381.2589889, 10060.1695935, 16999.5458918])
        instants.push(tt);
    return instants.sort((a, b) => a - b);
}

function main() {
    const count = Number(process.argv[2] || 0);
    if (count > 0) {
        const first = -18262.5, last = 18627.5;  // 1950-01-01 to 2051-01-01
        for (let i = 0; i < count; ++i) console.log(row(first + ((last - first) * (i + 0.5)) / count));
        return;
    }
    const path = require("path");
    const packageFile = path.join(path.dirname(require.resolve("astronomy-engine")), "package.json");
    const version = JSON.parse(require("fs").readFileSync(packageFile, "utf8")).version;
    console.log("// The Moon's and the Sun's geocentric places, printed by make_position_reference.js");
    console.log(`// (astronomy-engine ${version}). Do not edit: run the script again. Mean ecliptic and`);
    console.log("// equinox of date: TT day number; the Moon's geometric longitude, latitude (degrees)");
    console.log("// and distance (km); the Sun's apparent longitude, latitude (degrees) and distance (au).");
    for (const tt of tableInstants()) console.log(row(tt));
}

main();
