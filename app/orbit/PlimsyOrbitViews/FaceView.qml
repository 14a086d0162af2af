import QtQuick
import PlimsyOrbitViews

// A person's round face wherever a person shows as a face: their contact photo filling the
// circle once decoded, else their initials on a disc of `tint`. Set `page` (the orbit page
// model), `row` (the person's id), `size` (the diameter) and `tint`. Hidden from accessibility.
FacePaint {
    Accessible.ignored: true
}
