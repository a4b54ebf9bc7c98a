// The sky view: the globe turned so that the libration point faces the viewer and the
// north pole stands at the face angle, its limb soft where the disc ends whatever the turn,
// and the turn eased from one moon-state update to the next.
#include "scene/scene_state.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/moon_physical.h"
#include "scene/globe_mesh.h"

namespace {

// A turn this small moves the limb's opacities by a fraction of a pixel: they are kept.
const double kOpacityTurnTolerance = 0.01;

bool Differs(const GlobeTurn& a, const GlobeTurn& b) {
    return !(std::fabs(SignedDegrees(a.faceAngle - b.faceAngle)) <= kOpacityTurnTolerance &&
             std::fabs(a.librationLatitude - b.librationLatitude) <= kOpacityTurnTolerance &&
             std::fabs(a.librationLongitude - b.librationLongitude) <= kOpacityTurnTolerance);
}

}  // namespace

void TakeSkyViewTargets(MoonScene& scene) {
    if (!scene.settings.skyView) return;
    SceneAnimation& animation = scene.animation;
    animation.turnTarget = SkyTurnFrom(animation.physical);
    // The first update, and one after a leap of the clock, show their turn at once.
    const bool leapt = ClockLeapt(animation.targetDay, animation.updateDay);
    animation.targetDay = animation.updateDay;
    if (!animation.turnStarted || leapt) {
        animation.turnDrawn = animation.turnTarget;
        animation.turnStarted = true;
    }
    // The preview draws every second frame, so two drawn frames lie between its updates.
    const int frames = scene.preview ? 2 : 4;
    animation.turnSteps[0] =
        TurnStepFor(animation.turnDrawn.faceAngle, animation.turnTarget.faceAngle, frames);
    animation.turnSteps[1] =
        TurnStepFor(animation.turnDrawn.librationLatitude, animation.turnTarget.librationLatitude, frames);
    animation.turnSteps[2] =
        TurnStepFor(animation.turnDrawn.librationLongitude, animation.turnTarget.librationLongitude, frames);
    animation.moonSize = DistanceScale(animation.physical.moonDistance);
    animation.earthshine = EarthshineAmbient(animation.physical.illuminatedFraction);
}

void StepGlobeTurn(MoonScene& scene, double& lightX, double& lightY) {
    if (!scene.settings.skyView) return;
    SceneAnimation& animation = scene.animation;
    GlobeTurn& drawn = animation.turnDrawn;
    const GlobeTurn& target = animation.turnTarget;
    drawn.faceAngle = TurnToward(drawn.faceAngle, target.faceAngle, animation.turnSteps[0]);
    drawn.librationLatitude =
        TurnToward(drawn.librationLatitude, target.librationLatitude, animation.turnSteps[1]);
    drawn.librationLongitude =
        TurnToward(drawn.librationLongitude, target.librationLongitude, animation.turnSteps[2]);
    // While the face catches up, the light turns with it, so it keeps falling on the
    // craters the Sun lights and the phase turns with the face.
    TurnAboutViewAxis(lightX, lightY, SignedDegrees(drawn.faceAngle - target.faceAngle));
}

void DrawSkyGlobe(MoonScene& scene, double radius, float grey) {
    const int slices = scene.preview ? 64 : 128, stacks = scene.preview ? 32 : 64;
    SkyGlobeArrays& globe = scene.resources.skyGlobe;
    if (globe.mesh.slices != slices || globe.mesh.stacks != stacks) {
        BuildGlobeMesh(globe.mesh, slices, stacks);
        globe.filled = false;
    }
    const GlobeTurn& turn = scene.animation.turnDrawn;
    if (!globe.filled || Differs(turn, globe.coloured) || globe.colouredGrey != grey) {
        FillLimbColours(globe.mesh, turn, grey, globe.colours);
        globe.coloured = turn;
        globe.colouredGrey = grey;
        globe.filled = true;
    }

    glPushMatrix();
    glRotated(turn.faceAngle, 0.0, 0.0, 1.0);
    glRotated(turn.librationLatitude, 1.0, 0.0, 0.0);
    glRotated(-turn.librationLongitude, 0.0, 1.0, 0.0);
    glScaled(radius, radius, radius);
    glEnable(GL_NORMALIZE);
    // Only the near hemisphere: its opacities make the limb, nothing behind shows through.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, globe.mesh.points.data());
    glNormalPointer(GL_FLOAT, 0, globe.mesh.points.data());
    glColorPointer(4, GL_FLOAT, 0, globe.colours.data());
    glTexCoordPointer(2, GL_FLOAT, 0, globe.mesh.textureCoords.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(globe.mesh.indices.size()), GL_UNSIGNED_SHORT,
                   globe.mesh.indices.data());
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);

    glDisable(GL_CULL_FACE);
    glDisable(GL_NORMALIZE);
    glPopMatrix();
}
