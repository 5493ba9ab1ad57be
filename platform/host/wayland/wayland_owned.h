/*
 * Ties every C handle type used here to the call that gives it up. The deleter has one overload
 * per type, so the compiler picks the call from the pointer's type, and a type without an overload
 * fails to compile once its owner has to destroy it. Owners decide the order of destruction, by
 * the order of their members or by explicit resets.
 */
#pragma once
// Wayland and xkbcommon objects owned by one unique_ptr each, destroyed by their own protocol's
// destructor (which tells the compositor, where the protocol has such a request).
#include <libdecor.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>

#include "fractional-scale-v1-client-protocol.h"
#include "relative-pointer-unstable-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace zubo::host {

// Its destroy request exists from version 3 on; before, the proxy alone goes.
void ReleaseLayerShell(zwlr_layer_shell_v1* shell);

// unique_ptr does not call its deleter for null, so the overloads need no check of their own.
struct WaylandDestroy {
    void operator()(wl_registry* object) const { wl_registry_destroy(object); }
    void operator()(wl_compositor* object) const { wl_compositor_destroy(object); }
    void operator()(wl_shm* object) const { wl_shm_destroy(object); }
    void operator()(wl_buffer* object) const { wl_buffer_destroy(object); }
    void operator()(wl_seat* object) const { wl_seat_destroy(object); }
    void operator()(wl_output* object) const { wl_output_destroy(object); }
    void operator()(wl_surface* object) const { wl_surface_destroy(object); }
    void operator()(wl_callback* object) const { wl_callback_destroy(object); }
    // For keyboard, pointer and touch this frees the client's proxy only; the protocol's separate
    // release request is not sent.
    void operator()(wl_keyboard* object) const { wl_keyboard_destroy(object); }
    void operator()(wl_pointer* object) const { wl_pointer_destroy(object); }
    void operator()(wl_touch* object) const { wl_touch_destroy(object); }
    void operator()(xdg_wm_base* object) const { xdg_wm_base_destroy(object); }
    // xdg-shell wants the toplevel destroyed before its xdg_surface, and that before the
    // wl_surface. Nothing here enforces it, so an owner must keep to that order.
    void operator()(xdg_surface* object) const { xdg_surface_destroy(object); }
    void operator()(xdg_toplevel* object) const { xdg_toplevel_destroy(object); }
    void operator()(zxdg_decoration_manager_v1* object) const { zxdg_decoration_manager_v1_destroy(object); }
    void operator()(zxdg_toplevel_decoration_v1* object) const { zxdg_toplevel_decoration_v1_destroy(object); }
    void operator()(xdg_activation_v1* object) const { xdg_activation_v1_destroy(object); }
    void operator()(xdg_activation_token_v1* object) const { xdg_activation_token_v1_destroy(object); }
    void operator()(wp_viewporter* object) const { wp_viewporter_destroy(object); }
    void operator()(wp_viewport* object) const { wp_viewport_destroy(object); }
    void operator()(wp_fractional_scale_manager_v1* object) const { wp_fractional_scale_manager_v1_destroy(object); }
    void operator()(wp_fractional_scale_v1* object) const { wp_fractional_scale_v1_destroy(object); }
    void operator()(zwp_relative_pointer_manager_v1* object) const { zwp_relative_pointer_manager_v1_destroy(object); }
    void operator()(zwp_relative_pointer_v1* object) const { zwp_relative_pointer_v1_destroy(object); }
    void operator()(zwlr_layer_shell_v1* object) const { ReleaseLayerShell(object); }
    void operator()(zwlr_layer_surface_v1* object) const { zwlr_layer_surface_v1_destroy(object); }
    // libdecor and xkbcommon objects are reference counted: this drops one reference, and the
    // object lives on while another holds it. An xkb_state, for one, keeps its keymap alive.
    void operator()(libdecor* object) const { libdecor_unref(object); }
    void operator()(libdecor_frame* object) const { libdecor_frame_unref(object); }
    void operator()(xkb_context* object) const { xkb_context_unref(object); }
    void operator()(xkb_keymap* object) const { xkb_keymap_unref(object); }
    void operator()(xkb_state* object) const { xkb_state_unref(object); }
};

// The deleter has no state, so an owner can be built from or reset to a raw pointer alone.
template <typename T>
using WaylandOwned = std::unique_ptr<T, WaylandDestroy>;

}  // namespace zubo::host
