"""Facts typed into the area-table maker: state names, overlay families, the metro areas of a
million people or more, and the non-geographic codes the numbering data does not type.

Sources (public facts): state names and USPS codes; the overlay families are those the
numbering plan assigns (the placing order's built-in families among them, kept exactly); the
metro list follows the Census Bureau's 2020 metropolitan statistical areas of 1,000,000 people
or more, each split at state lines where a whole area code serves another state's part.
"""

STATES = {
    "AL": "Alabama", "AK": "Alaska", "AZ": "Arizona", "AR": "Arkansas", "CA": "California",
    "CO": "Colorado", "CT": "Connecticut", "DE": "Delaware", "FL": "Florida", "GA": "Georgia",
    "HI": "Hawaii", "ID": "Idaho", "IL": "Illinois", "IN": "Indiana", "IA": "Iowa",
    "KS": "Kansas", "KY": "Kentucky", "LA": "Louisiana", "ME": "Maine", "MD": "Maryland",
    "MA": "Massachusetts", "MI": "Michigan", "MN": "Minnesota", "MS": "Mississippi",
    "MO": "Missouri", "MT": "Montana", "NE": "Nebraska", "NV": "Nevada", "NH": "New Hampshire",
    "NJ": "New Jersey", "NM": "New Mexico", "NY": "New York", "NC": "North Carolina",
    "ND": "North Dakota", "OH": "Ohio", "OK": "Oklahoma", "OR": "Oregon", "PA": "Pennsylvania",
    "RI": "Rhode Island", "SC": "South Carolina", "SD": "South Dakota", "TN": "Tennessee",
    "TX": "Texas", "UT": "Utah", "VT": "Vermont", "VA": "Virginia", "WA": "Washington",
    "WV": "West Virginia", "WI": "Wisconsin", "WY": "Wyoming",
    "DC": "Washington DC", "PR": "Puerto Rico",
}

# How the numbering data names a state in its code-wide descriptions, where it differs.
STATE_ALIASES = {"Washington D.C.": "DC", "Washington State": "WA", "Philadelphia": "PA"}

# Codes newer than the numbering data that the placing order's families name, with their state.
EXTRA_CODES = {"983": "CO", "975": "MO", "557": "MO", "645": "FL"}

# Overlay families: codes serving one place. The placing order's 37 families come first and
# exactly as it lists them; then the other overlays of the plan.
OVERLAY_FAMILIES = [
    ["415", "628"], ["408", "669"], ["510", "341"], ["213", "323"], ["310", "424"],
    ["818", "747"], ["714", "657"], ["909", "840"], ["916", "279"], ["503", "971"],
    ["303", "720", "983"], ["801", "385"], ["702", "725"], ["214", "469", "972", "945"],
    ["817", "682"], ["713", "281", "832", "346"], ["512", "737"], ["210", "726"],
    ["405", "572"], ["816", "975"], ["314", "557"], ["402", "531"], ["312", "773", "872"],
    ["847", "224"], ["630", "331"], ["708", "464"], ["248", "947"], ["317", "463"],
    ["615", "629"], ["404", "470", "678", "770", "943"], ["704", "980"], ["919", "984"],
    ["305", "786", "645"], ["954", "754"], ["813", "656"], ["304", "681"], ["208", "986"],
    # The rest of the plan's overlays.
    ["205", "659"], ["256", "938"], ["760", "442"], ["805", "820"], ["203", "475"],
    ["860", "959"], ["202", "771"], ["407", "321", "689"], ["850", "448"], ["706", "762"],
    ["217", "447"], ["815", "779"], ["812", "930"], ["270", "364"], ["301", "240"],
    ["410", "443", "667"], ["781", "339"], ["978", "351"], ["508", "774"], ["617", "857"],
    ["601", "769"], ["201", "551"], ["609", "640"], ["732", "848"], ["973", "862"],
    ["212", "646", "332", "917"], ["718", "347", "929"], ["315", "680"], ["518", "838"],
    ["631", "934"], ["336", "743"], ["740", "220"], ["330", "234"], ["513", "283"],
    ["614", "380"], ["419", "567"], ["937", "326"], ["918", "539"], ["541", "458"],
    ["215", "267", "445"], ["717", "223"], ["570", "272"], ["412", "878"], ["610", "484"],
    ["814", "582"], ["803", "839"], ["843", "854"], ["903", "430"], ["540", "826"],
    ["703", "571"], ["757", "948"], ["360", "564"], ["715", "534"],
]

# Non-geographic codes the numbering data's number types leave out: inbound international
# (456), interexchange carrier services (700) and the federal government (710).
EXTRA_NON_GEOGRAPHIC = ["456", "700", "710"]

# Metro areas: id, display name, main city, state, area codes (codes of that state only).
METROS = [
    ("new-york", "New York City", "New York", "NY",
     ["212", "646", "332", "917", "718", "347", "929", "516", "631", "934", "914"]),
    ("north-jersey", "North Jersey", "Newark", "NJ", ["201", "551", "973", "862", "908", "732", "848"]),
    ("los-angeles", "Los Angeles", "Los Angeles", "CA",
     ["213", "323", "310", "424", "818", "747", "626", "562", "714", "657", "949"]),
    ("chicago", "Chicago", "Chicago", "IL", ["312", "773", "872", "847", "224", "630", "331", "708", "464"]),
    ("dallas", "Dallas–Fort Worth", "Dallas", "TX", ["214", "469", "972", "945", "817", "682"]),
    ("houston", "Houston", "Houston", "TX", ["713", "281", "832", "346"]),
    ("washington-dc", "Washington DC", "Washington", "DC", ["202", "771"]),
    ("northern-virginia", "Northern Virginia", "Arlington", "VA", ["703", "571"]),
    ("suburban-maryland", "Suburban Maryland", "Silver Spring", "MD", ["301", "240"]),
    ("philadelphia", "Philadelphia", "Philadelphia", "PA", ["215", "267", "445", "610", "484"]),
    ("south-jersey", "South Jersey", "Camden", "NJ", ["856"]),
    ("atlanta", "Atlanta", "Atlanta", "GA", ["404", "470", "678", "770", "943"]),
    ("miami", "Miami", "Miami", "FL", ["305", "786", "645", "954", "754", "561"]),
    ("phoenix", "Phoenix", "Phoenix", "AZ", ["602", "480", "623"]),
    ("boston", "Boston", "Boston", "MA", ["617", "857", "781", "339", "978", "351", "508", "774"]),
    ("inland-empire", "Inland Empire", "Riverside", "CA", ["951", "909", "840"]),
    ("bay-area", "Bay Area", "San Francisco", "CA", ["415", "628", "510", "341", "650", "925"]),
    ("detroit", "Detroit", "Detroit", "MI", ["313", "248", "947", "586", "734"]),
    ("seattle", "Seattle", "Seattle", "WA", ["206", "253", "425"]),
    ("twin-cities", "Twin Cities", "Minneapolis", "MN", ["612", "651", "763", "952"]),
    ("san-diego", "San Diego", "San Diego", "CA", ["619", "858"]),
    ("tampa", "Tampa Bay", "Tampa", "FL", ["813", "656", "727"]),
    ("denver", "Denver", "Denver", "CO", ["303", "720", "983"]),
    ("baltimore", "Baltimore", "Baltimore", "MD", ["410", "443", "667"]),
    ("st-louis", "St. Louis", "St. Louis", "MO", ["314", "557", "636"]),
    ("orlando", "Orlando", "Orlando", "FL", ["407", "321", "689"]),
    ("charlotte", "Charlotte", "Charlotte", "NC", ["704", "980"]),
    ("san-antonio", "San Antonio", "San Antonio", "TX", ["210", "726"]),
    ("portland", "Portland", "Portland", "OR", ["503", "971"]),
    ("sacramento", "Sacramento", "Sacramento", "CA", ["916", "279"]),
    ("pittsburgh", "Pittsburgh", "Pittsburgh", "PA", ["412", "878", "724"]),
    ("austin", "Austin", "Austin", "TX", ["512", "737"]),
    ("las-vegas", "Las Vegas", "Las Vegas", "NV", ["702", "725"]),
    ("cincinnati", "Cincinnati", "Cincinnati", "OH", ["513", "283"]),
    ("kansas-city", "Kansas City", "Kansas City", "MO", ["816", "975"]),
    ("columbus", "Columbus", "Columbus", "OH", ["614", "380"]),
    ("indianapolis", "Indianapolis", "Indianapolis", "IN", ["317", "463"]),
    ("cleveland", "Cleveland", "Cleveland", "OH", ["216", "440"]),
    ("san-jose", "Silicon Valley", "San Jose", "CA", ["408", "669"]),
    ("nashville", "Nashville", "Nashville", "TN", ["615", "629"]),
    ("hampton-roads", "Hampton Roads", "Virginia Beach", "VA", ["757", "948"]),
    ("providence", "Providence", "Providence", "RI", ["401"]),
    ("jacksonville", "Jacksonville", "Jacksonville", "FL", ["904"]),
    ("milwaukee", "Milwaukee", "Milwaukee", "WI", ["414", "262"]),
    ("raleigh", "Raleigh–Durham", "Raleigh", "NC", ["919", "984"]),
    ("oklahoma-city", "Oklahoma City", "Oklahoma City", "OK", ["405", "572"]),
    ("memphis", "Memphis", "Memphis", "TN", ["901"]),
    ("richmond", "Richmond", "Richmond", "VA", ["804"]),
    ("louisville", "Louisville", "Louisville", "KY", ["502"]),
    ("new-orleans", "New Orleans", "New Orleans", "LA", ["504"]),
    ("salt-lake-city", "Salt Lake City", "Salt Lake City", "UT", ["801", "385"]),
    ("hartford", "Hartford", "Hartford", "CT", ["860", "959"]),
    ("buffalo", "Buffalo", "Buffalo", "NY", ["716"]),
    ("birmingham", "Birmingham", "Birmingham", "AL", ["205", "659"]),
    ("rochester", "Rochester", "Rochester", "NY", ["585"]),
    ("grand-rapids", "Grand Rapids", "Grand Rapids", "MI", ["616"]),
    ("tucson", "Tucson", "Tucson", "AZ", ["520"]),
    ("honolulu", "Honolulu", "Honolulu", "HI", ["808"]),
    ("tulsa", "Tulsa", "Tulsa", "OK", ["918", "539"]),
    ("fresno", "Fresno", "Fresno", "CA", ["559"]),
    ("omaha", "Omaha", "Omaha", "NE", ["402", "531"]),
    ("san-juan", "San Juan", "San Juan", "PR", ["787", "939"]),
]
