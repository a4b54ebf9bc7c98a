// The lit, textured Moon and its faint rim; the phase comes from the light alone. The
// classic view shows the near side fixed, north up; the sky view turns the globe as the
// Moon stands in the observer's sky (sky_globe.cpp).
#include "scene/scene_state.h"

#include "scene/sky_light.h"

namespace {

const double kGlobeRadius = kMoonScale * kSceneSpan * 0.45;
const double kRimRadius = kMoonScale * kSceneSpan * 0.46;
const double kClassicAmbient = 0.08;

// Moves the texture's s so that longitude 0 lands where the drawing puts s = `drawnS`.
void ShiftMapTo(const MoonScene& scene, double drawnS) {
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glTranslated(scene.resources.mapCentreS - drawnS, 0.0, 0.0);
    glMatrixMode(GL_MODELVIEW);
}

void UnshiftMap() {
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void BindMoonTexture(const MoonScene& scene) {
    if (scene.resources.textureLoaded) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, scene.resources.textures[MoonTexture]);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
}

}  // namespace

void DrawMoonGlobe(MoonScene& scene, double x, double y, double z) {
    const bool skyView = scene.settings.skyView;
    GLUquadric* quadric = scene.resources.quadric;
    glPushMatrix();
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_COLOR_MATERIAL);

    const GLfloat light = static_cast<GLfloat>(skyView ? scene.animation.earthshine : kClassicAmbient);
    const GLfloat ambient[] = {light, light, light, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    const GLfloat position[] = {static_cast<GLfloat>(x), static_cast<GLfloat>(y), static_cast<GLfloat>(z),
                                1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glColor4f(kGlobeGrey, kGlobeGrey, kGlobeGrey, 1.0f);

    // In the middle of the Moon's area.
    glTranslated(scene.layout.moonExtent.width * 0.5, scene.layout.moonExtent.height * 0.5, 2.0);
    const double size = skyView ? scene.animation.moonSize : 1.0;
    if (skyView) {
        // A relit map carries its light: drawn unlit, only the limb's opacity on it.
        const bool relit = SkyLightShown(scene);
        if (relit) glDisable(GL_LIGHTING);
        BindMoonTexture(scene);
        ShiftMapTo(scene, 0.5);
        DrawSkyGlobe(scene, kGlobeRadius * size, relit ? 1.0f : kGlobeGrey);
        UnshiftMap();
        if (relit) glEnable(GL_LIGHTING);
        // The rim shows the sunlight at the limb: the eclipse takes it away.
        const GLfloat rim = static_cast<GLfloat>(kGlobeGrey / SkyLightExposure(scene));
        glColor4f(rim, rim, rim, 1.0f);
    }
    // Poles on the screen's vertical axis; the classic globe shows the map's near side,
    // its alpha the limb's lobe.
    glRotated(-90.0, 1.0, 0.0, 0.0);
    glRotated(90.0, 0.0, 0.0, 1.0);
    if (!skyView && quadric != nullptr) {
        BindMoonTexture(scene);
        ShiftMapTo(scene, 0.25);
        gluSphere(quadric, kGlobeRadius, scene.preview ? 64 : 128, scene.preview ? 32 : 64);
        UnshiftMap();
    }

    // The rim faces the viewer in both views, its band seen edge-on around the disc.
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, scene.resources.textures[RimTexture]);
    if (!scene.preview && quadric != nullptr) {
        glPushMatrix();
        glRotated(90.0, 0.0, 1.0, 0.0);
        gluSphere(quadric, kRimRadius * size, 128, 32);
        glPopMatrix();
    }

    glDisable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
    glPopMatrix();
}
