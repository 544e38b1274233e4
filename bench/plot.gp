# gnuplot -c plot.gp DATA PNG: the deviation of each tick period from its interval.
set terminal pngcairo size 720,400 font "sans,10"
set output ARG2
set title "Tick period minus its interval, per tick (target: median within 1 ms)"
set xlabel "tick"
set ylabel "deviation (ms)"
set grid ytics
set key below
set xrange [0.5:*]
set yrange [-2:2]
set arrow from graph 0, first 1 to graph 1, first 1 nohead dt 4 lc "gray40"
set arrow from graph 0, first -1 to graph 1, first -1 nohead dt 4 lc "gray40"
plot ARG1 using 1:2 with linespoints pt 7 ps 0.6 lw 1.5 title "game, 800 ms", \
     ARG1 using 1:3 with linespoints pt 5 ps 0.6 lw 1.5 title "game, soft drop 70 ms", \
     ARG1 using 1:4 with lines dt 2 title "bare precise timer, 800 ms", \
     ARG1 using 1:5 with lines dt 3 title "bare coarse timer, 800 ms"
